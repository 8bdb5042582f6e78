/*
 * Checks tweens by stepping the engine a known number of frames and comparing the animated values
 * with numbers worked out by hand. Tests make a tween through the static Tweens calls, chain
 * settings onto the returned handle, call Step and read the target back; the last two drive the
 * same system through a TweenAnimation component. Running tweens, the log sink and the time scale
 * are global state, so the shared fixture puts them back around each test. Captured log messages
 * land in one list, which tests count to see that bad settings are reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneSerializer.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Kept at namespace scope because CaptureLog is a free function and cannot reach the fixture.
// SetUp empties it, so a count in a test covers that test alone.
std::vector<std::string> warnings;
void CaptureLog(LogLevel level, std::string_view text) {
    // Errors pass this filter as well as warnings, so a size check on the list counts both.
    if (level >= LogLevel::Warning) warnings.emplace_back(text);
}

// For values read part way through a tween, where rounding may creep in. End values are compared
// with EXPECT_EQ instead, because a finished tween has to land exactly on its end.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Quarter-second frames keep progress exact in binary.
constexpr double Quarter = 0.25;

class TweenTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Tweens go first and the sink is set last, so nothing logged while cleaning up gets into
        // the list a test counts.
        Tweens::KillAll();
        warnings.clear();
        Log::SetSink(CaptureLog);
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        // Must happen before the fixture goes away: tweens made by Number hold lambdas that
        // capture `this`, and other tests capture their own locals by reference.
        Tweens::KillAll();
        // The time scale test leaves the scale at 2; without this line later tests would run at
        // double speed.
        Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }
    // A tween of `value` from its current number.
    Tween Number(float end, float duration) {
        // The getter supplies the start value and the setter writes each new one, so the tween
        // starts from whatever `value` holds at that time. No target is set, so killing by target
        // does not find it.
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    float value = 0;
};

TEST_F(TweenTest, MovesFollowTheEaseAndLandExactly) {
    Transform* t = GameObject::Create("Box")->transform();
    t->SetPosition({0, 0, 0});
    // One frame of four gives a quarter of the way: (4, 0, -8) × 0.25 = (1, 0, -2). The handle
    // still answers IsActive and IsComplete after the tween has ended.
    Tween move = Tweens::Move(t, {4, 0, -8}, 1.f).SetEase(Ease::Linear);
    Step(1, Quarter);
    ExpectNear(t->Position(), {1, 0, -2});
    Step(3, Quarter);
    EXPECT_EQ(t->Position(), Vector3(4, 0, -8));
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(move.IsComplete());

    // Local moves work in the parent's frame; the default ease is OutQuad.
    Transform* parent = GameObject::Create("Parent")->transform();
    parent->SetPosition({10, 0, 0});
    t->SetParent(parent, false);
    t->SetLocalPosition({0, 0, 0});
    // OutQuad(0.5) is 1 − 0.5² = 0.75, so the local x is 1.5, and the parent at x = 10 puts the
    // box at 11.5 in the world.
    Tweens::LocalMove(t, {2, 0, 0}, 1.f);
    Step(2, Quarter);
    ExpectNear(t->LocalPosition(), {1.5f, 0, 0});  // 2 × OutQuad(0.5)
    ExpectNear(t->Position(), {11.5f, 0, 0});
}

TEST_F(TweenTest, ScaleTweensAllOrOneAxis) {
    Transform* t = GameObject::Create("Arm")->transform();
    Tweens::Scale(t, 0.f, 1.f).SetEase(Ease::Linear);
    Step(2, Quarter);
    ExpectNear(t->LocalScale(), {0.5f, 0.5f, 0.5f});
    // The uniform tween has to go before the next part, since it writes all three axes and would
    // fight the single-axis tweens below.
    Tweens::Kill(t);

    // Two axes at once, each its own tween: neither undoes the other.
    t->SetLocalScale({1, 1, 1});
    Tweens::ScaleZ(t, 3.f, 1.f).SetEase(Ease::Linear);
    // X finishes after two frames while Z runs for four. The final (2, 1, 3) shows that X keeps
    // its end value while Z goes on writing, and that Y is left alone.
    Tweens::ScaleX(t, 2.f, 0.5f).SetEase(Ease::Linear);
    Step(4, Quarter);
    EXPECT_EQ(t->LocalScale(), Vector3(2, 1, 3));
}

TEST_F(TweenTest, EaseByNameAndByCurve) {
    // InQuad squares the progress: half way gives 0.5² = 0.25, where the default OutQuad would
    // give 0.75.
    Number(1, 1).SetEase("InQuad");
    Step(2, Quarter);
    EXPECT_FLOAT_EQ(value, 0.25f);
    Tweens::KillAll();

    // The curve's keys span two seconds; they stand for the whole tween.
    value = 0;
    // Progress is stretched over the curve's own time range. A quarter of the tween samples the
    // curve at 0.5 of its 2 seconds, which is 0.25, so the value is 2.5; sampling at 0.25 directly
    // would give 1.25.
    Number(10, 1).SetEase(AnimationCurve::Linear(0, 0, 2, 1));
    Step(1, Quarter);
    EXPECT_NEAR(value, 2.5f, 1e-4f);
    Tweens::KillAll();

    // A curve that ends elsewhere than 1 leaves the value where the curve says.
    value = 0;
    // The curve peaks at 1 in the middle and returns to 0, so the value reaches 10 after two
    // frames and is back at 0 when the tween finishes.
    Number(10, 1).SetEase(AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}));
    Step(2, Quarter);
    EXPECT_NEAR(value, 10.f, 1e-4f);
    Step(2, Quarter);
    EXPECT_NEAR(value, 0.f, 1e-4f);

    // Unknown names and empty curves keep the ease in force and say so, once.
    value = 0;
    // Three bad calls give two messages: one for the repeated name, one for the empty curve. The
    // value 0.5 at half time shows that Linear survived, as OutQuad would give 0.75.
    Number(1, 1).SetEase(Ease::Linear).SetEase("Wobbly").SetEase("Wobbly").SetEase(AnimationCurve());
    Step(2, Quarter);
    EXPECT_FLOAT_EQ(value, 0.5f);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("Wobbly"), std::string::npos);
}

// After three frames x is 4 + (8 − 4) × 0.25 = 5. A start value taken when the tween was made
// would give 8 × 0.25 = 2 instead.
TEST_F(TweenTest, DelayWaitsThenReadsTheStartValue) {
    Transform* t = GameObject::Create("Box")->transform();
    Tweens::Move(t, {8, 0, 0}, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(1, Quarter);
    EXPECT_EQ(t->Position(), Vector3(0, 0, 0));
    // Moved during the delay: the tween starts from here, not from where it was made.
    t->SetPosition({4, 0, 0});
    Step(2, Quarter);  // 0.5 s of delay, then 0.25 s of the move
    ExpectNear(t->Position(), {5, 0, 0});
    Step(3, Quarter);
    EXPECT_EQ(t->Position(), Vector3(8, 0, 0));
}

// One row of the loop table. The tween runs from 0 to 1 in rounds of one second; Loops is the
// number of rounds, with -1 for endless, and Expected is the value after Seconds. Seconds should
// be a multiple of a quarter, because the test advances in frames of that length.
struct LoopCase {
    const char* Name;
    LoopType Type;
    int Loops;
    double Seconds;
    float Expected;
};

// Takes the parameter through WithParamInterface because TweenTest already brings in the gtest
// base class; TestWithParam would bring in a second one.
class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValueAtTime) {
    const LoopCase& c = GetParam();
    int completed = 0;
    Number(1, 1).SetEase(Ease::Linear).SetLoops(c.Loops, c.Type).OnComplete([&] { ++completed; });
    // Runs Seconds / 0.25 frames, for example 5 for 1.25 s. The small margin keeps a rounding
    // error in `s` from adding a frame.
    for (double s = 0; s < c.Seconds - 1e-9; s += Quarter) Step(1, Quarter);
    EXPECT_NEAR(value, c.Expected, 1e-5f);
    // Ten more seconds outlast the longest finite case, which is 3 s, so a finite tween must have
    // completed once by now and must not complete again. An endless one never does.
    Step(40, Quarter);
    EXPECT_EQ(completed, c.Loops > 0 ? 1 : 0);
}

// At 1.25 s the second round is a quarter through: Restart gives 0.25 and Yoyo, running backwards,
// gives 0.75. At 5.5 s the endless Yoyo is half way through its sixth round, also backwards, hence
// 0.5. Incremental starts each round where the last one ended, so three rounds reach 3. The names
// become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Loops, TweenLoops,
                         ::testing::Values(LoopCase{"RestartMidSecond", LoopType::Restart, 2, 1.25, 0.25f},
                                           LoopCase{"RestartEnd", LoopType::Restart, 2, 2, 1.f},
                                           LoopCase{"YoyoGoingBack", LoopType::Yoyo, 2, 1.25, 0.75f},
                                           LoopCase{"YoyoBackAtStart", LoopType::Yoyo, 2, 2, 0.f},
                                           LoopCase{"YoyoOddCountEndsAtEnd", LoopType::Yoyo, 3, 3, 1.f},
                                           LoopCase{"IncrementalAddsUp", LoopType::Incremental, 3, 3, 3.f},
                                           LoopCase{"EndlessYoyo", LoopType::Yoyo, -1, 5.5, 0.5f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TweenTest, CallbacksFireTheRightNumberOfTimes) {
    int completed = 0, steps = 0, updates = 0, killed = 0;
    // Three rounds of half a second. OnStepComplete runs once a round, the last included;
    // OnComplete and OnKill run once for the whole tween, so a tween that ends by itself also
    // reports OnKill.
    Number(1, 0.5f)
        .SetLoops(3)
        .OnComplete([&] { ++completed; })
        .OnStepComplete([&] { ++steps; })
        .OnUpdate([&] { ++updates; })
        .OnKill([&] { ++killed; });
    // Five seconds for a tween of 1.5 s: the spare frames would reveal a callback that goes on
    // firing after the end.
    Step(20, Quarter);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(updates, 6);  // six quarter-second frames make 1.5 s
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    // A tween of no length completes on its first frame.
    int instant = 0;
    Number(7, 0).OnComplete([&] { ++instant; });
    Step(3);
    EXPECT_EQ(instant, 1);
    EXPECT_EQ(value, 7.f);
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
    int completed = 0;
    // A plain Kill leaves the value where the second frame put it, 0.5, and skips OnComplete; the
    // handle then reads as neither active nor complete.
    Tween a = Number(1, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Step(2, Quarter);
    a.Kill();
    Step(4, Quarter);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(a.IsComplete());

    Tween b = Number(3, 1).OnComplete([&] { ++completed; });
    Step(1, Quarter);
    // Passing true jumps to the end value and runs OnComplete before the tween is dropped, though
    // only a quarter of its time has passed.
    b.Kill(true);
    EXPECT_EQ(value, 3.f);
    EXPECT_EQ(completed, 1);
    b.Kill(true);  // killing twice does nothing more
    b.Complete();
    EXPECT_EQ(completed, 1);

    // Completing a tween that has not begun yet still lands on the end.
    value = 0;
    Number(2, 1).SetDelay(5).Complete();
    EXPECT_EQ(value, 2.f);

    // An endless pulse completes back at its resting value, so a new pulse can start from it.
    Transform* slot = GameObject::Create("Slot")->transform();
    Tweens::Scale(slot, 1.1f, 0.3f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Step(3, 0.1);
    // The count returned is the number of tweens completed. An endless Yoyo has no last round, so
    // it is taken to end at its start, scale 1, and not at the 1.1 it has just about reached.
    EXPECT_EQ(Tweens::Complete(slot), 1);
    EXPECT_EQ(slot->LocalScale(), Vector3(1, 1, 1));
}

TEST_F(TweenTest, KillByTargetAndById) {
    Transform* a = GameObject::Create("A")->transform();
    Transform* b = GameObject::Create("B")->transform();
    Tweens::Move(a, {1, 0, 0}, 1.f);
    Tweens::Scale(a, 2.f, 1.f);
    Tweens::Move(b, {1, 0, 0}, 1.f);
    Number(5, 1).SetId("bar");
    EXPECT_TRUE(Tweens::IsTweening(a));

    Step(1, Quarter);
    Vector3 aStopped = a->Position();
    // Two tweens hold `a` as their target, the move and the scale. The one on `b` and the one
    // known only by its id keep running, as the checks below show.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::Kill(a), 0);
    EXPECT_EQ(Tweens::KillById("bar", true), 1);
    EXPECT_EQ(value, 5.f);
    Step(4, Quarter);
    EXPECT_EQ(a->Position(), aStopped);
    EXPECT_EQ(b->Position(), Vector3(1, 0, 0));

    // Completing by target jumps there at once.
    Tweens::Move(b, {-3, 0, 0}, 1.f);
    EXPECT_EQ(Tweens::Kill(b, true), 1);
    EXPECT_EQ(b->Position(), Vector3(-3, 0, 0));

    // A getter/setter tween belongs to the object given as its target.
    GameObject* owner = GameObject::Create("Owner");
    Number(9, 1).SetTarget(owner);
    EXPECT_EQ(Tweens::Kill(owner), 1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
    float scaled = 0, unscaled = 0;
    // Both tweens run from 0 to 1 in a second; SetUpdate(true) makes the second one follow real
    // time instead of scaled time.
    Tweens::Value(0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    int unscaledDone = 0;
    Tweens::Value(0, 1, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true).OnComplete([&] {
        ++unscaledDone;
    });
    Step(1, Quarter);
    Time::SetTimeScale(0);
    // Two real seconds at scale 0: the scaled tween stays at 0.25 while the unscaled one runs out
    // its remaining 0.75 s and completes.
    Step(8, Quarter);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 1.f);
    EXPECT_EQ(unscaledDone, 1);

    Time::SetTimeScale(2);
    // A quarter-second frame at scale 2 counts as half a second, which takes the scaled tween from
    // 0.25 to 0.75.
    Step(1, Quarter);
    EXPECT_FLOAT_EQ(scaled, 0.75f);
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
    GameObject* go = GameObject::Create("Doomed");
    int calls = 0;
    // Both callbacks share one counter, so zero means that neither OnComplete nor OnKill ran when
    // the target died.
    Tween t = Tweens::Move(go->transform(), {5, 5, 5}, 1.f).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    Step(1, Quarter);
    Destroy(go);
    Step(8, Quarter);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(calls, 0);
    t.Kill(true);  // nothing to complete any more
    EXPECT_EQ(calls, 0);

    // A getter/setter tween whose owner dies never calls its setter again.
    GameObject* owner = GameObject::Create("Owner");
    int sets = 0;
    Tweens::To([] { return 0.f; }, [&](float) { ++sets; }, 1.f, 1.f).SetTarget(owner);
    Step(1, Quarter);
    int before = sets;
    // The count is taken just before the owner goes, so even one more setter call in the four
    // frames that follow would show up.
    DestroyImmediate(owner);
    Step(4, Quarter);
    EXPECT_EQ(sets, before);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
    Transform* square = GameObject::Create("Square")->transform();
    // Up to 1.1, then back to 1, chained from the completion.
    Tweens::Scale(square, 1.1f, 0.25f).OnComplete([square] { Tweens::Scale(square, 1.f, 0.25f); });
    float other = 0;
    Tween victim = Tweens::Value(0, 1, 10, [&](float v) { other = v; });
    // Kills itself from its own update, and another tween, and then everything.
    Tween killer;
    // The handle is declared first and assigned here because the lambda refers to it. One frame of
    // a ten-second tween covers 2.5% of the time, so a value of 1 can only come from Kill(true)
    // inside the update.
    killer = Number(1, 10).OnUpdate([&] {
        victim.Kill();
        killer.Kill(true);
        Tweens::KillAll();
    });
    Step(1, Quarter);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_FALSE(killer.IsActive());
    EXPECT_EQ(value, 1.f);
    // The chained half went with KillAll; start the chain again.
    square->SetLocalScale({1, 1, 1});
    Tweens::Scale(square, 1.1f, 0.25f).OnComplete([square] { Tweens::Scale(square, 1.f, 0.25f); });
    // The first frame completes the growth, and the completion starts the way back. That takes a
    // quarter second too, and two frames are allowed for it.
    Step(1, Quarter);
    ExpectNear(square->LocalScale(), {1.1f, 1.1f, 1.1f});
    Step(2, Quarter);
    ExpectNear(square->LocalScale(), {1, 1, 1});

    // Completing everything where a completion starts more tweens ends only the ones there were.
    int chained = 0;
    // KillAll(true) completes the outer tween, whose callback starts an inner one during the call.
    // The result is 1 and one tween is left, which then runs by itself to 2.
    Number(1, 1).OnComplete([&] { Number(2, 1).OnComplete([&] { ++chained; }); });
    EXPECT_EQ(Tweens::KillAll(true), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Step(8, Quarter);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(value, 2.f);
}

TEST_F(TweenTest, RelativePauseAndEmptyHandles) {
    Transform* t = GameObject::Create("Box")->transform();
    t->SetLocalPosition({2, 0, 0});
    // SetRelative turns the end value into an offset from the start: (2, 0, 0) + (1, 0, 1) = (3,
    // 0, 1).
    Tween move = Tweens::LocalMove(t, {1, 0, 1}, 1.f).SetRelative();
    Step(1, Quarter);
    move.Pause();
    Vector3 paused = t->LocalPosition();
    Step(4, Quarter);
    EXPECT_EQ(t->LocalPosition(), paused);
    EXPECT_TRUE(move.IsActive());
    EXPECT_FALSE(move.IsPlaying());
    move.Play();
    // A quarter of the move was done before the pause, so these four frames are one more than it
    // needs.
    Step(4, Quarter);
    EXPECT_EQ(t->LocalPosition(), Vector3(3, 0, 1));

    Color c = Color::White();
    Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color::Clear(), 1.f).SetEase(Ease::Linear);
    Step(2, Quarter);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);

    // A null target gives an empty handle. The chained calls and Kill(true) must accept it without
    // effect, and a single warning is logged for the whole chain.
    Tween none = Tweens::Move(nullptr, {1, 1, 1}, 1.f).SetEase(Ease::OutBack).SetLoops(3).OnComplete([] {});
    EXPECT_FALSE(none.IsActive());
    none.Kill(true);
    EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace

namespace {

class TweenAnimationTest : public TweenTest {};

TEST_F(TweenAnimationTest, SceneSetTweenSwingsUntilItsComponentIsDestroyed) {
    // The arrow swings along x between -2 and 2, one second each way. After 1.5 s it is half way
    // through the return: 2 − 4 × 0.5 = 0.
    auto roots = SceneSerializer::LoadText(R"({"objects": [{"name": "Arrow", "position": [-2, 0, 0], "components": [
        {"type": "TweenAnimation", "Type": "LocalMove", "EndValue": [2, 0, 0], "Duration": 1,
         "Ease": "Linear", "Loops": -1, "Loop": "Yoyo"}]}]})",
                                           "arrow");
    GameObject* arrow = Instantiate(roots[0]);
    auto* swing = arrow->GetComponent<TweenAnimation>();
    ASSERT_NE(swing, nullptr);
    Step(6, Quarter);  // made in Start, before this frame's tween pass: 1.5 s, half way back
    EXPECT_NEAR(arrow->transform()->LocalPosition().x, 0.f, 1e-4f);
    EXPECT_TRUE(Tweens::IsTweening(arrow->transform()));

    arrow->SetActive(false);
    Step(2, Quarter);
    arrow->SetActive(true);
    Step(1, Quarter);
    EXPECT_NEAR(arrow->transform()->LocalPosition().x, -1.f, 1e-4f);

    Destroy(swing);
    // Only the component is destroyed, not the arrow. This frame lets the destruction take effect
    // before the resting position is read.
    Step(1, Quarter);
    float stopped = arrow->transform()->LocalPosition().x;
    Step(4, Quarter);
    EXPECT_EQ(arrow->transform()->LocalPosition().x, stopped);
    EXPECT_FALSE(Tweens::IsTweening(arrow->transform()));
}

TEST_F(TweenAnimationTest, UnknownSettingsAreRefusedWithAnError) {
    auto* bad = GameObject::Create("Bad")->AddComponent<TweenAnimation>();
    // Keeps the component from starting by itself, so each tween here comes from an explicit Play
    // call.
    bad->AutoPlay = false;
    bad->Type = "Wiggle";
    EXPECT_FALSE(bad->Play());
    bad->Type = "Scale";
    bad->Loop = "PingPong";
    EXPECT_FALSE(bad->Play());
    // One message for each refused Play. A refusal creates no tween, and the same component plays
    // once its settings are valid.
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    bad->Loop = "Yoyo";
    EXPECT_TRUE(bad->Play());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

}  // namespace
