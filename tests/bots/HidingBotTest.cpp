/*
 * Follows bots through hiding: they walk to a point, swap their body for one prop, may be sent to
 * another point, and can be stopped or caught. The tests read the agent for movement, BotHide for
 * what is shown and PointHide for the goal. Time passes only through Step and StepSeconds, so a
 * delay is tested by looking just before and just after it is due. RatioFindPointHide steers
 * relocation: 0 relocates at each check, 101 at none.
 */
#include <set>

#include "engine/animation/Animator.h"
#include "game/bots/BotBaby.h"
#include "game/bots/BotBabyBody.h"
#include "game/bots/BotConfig.h"
#include "game/bots/BotHide.h"
#include "bots/BotsFixture.h"

namespace {

int ActiveProps(BotHide* hide) {
    int n = 0;
    for (auto& p : hide->ItemHideList)
        if (p && p->ActiveSelf()) ++n;
    return n;
}
// True only if every part is there and active, so false means that at least one part is hidden,
// not that all are. An empty list counts as not shown.
bool BodyShown(BotHide* hide) {
    for (auto& b : hide->BodyList)
        if (!b || !b->ActiveSelf()) return false;
    return !hide->BodyList.empty();
}
engine::NavMeshAgent* Agent(BotBaby* bot) { return bot->gameObject()->GetComponent<engine::NavMeshAgent>(); }

}  // namespace

class HidingBotTest : public BotsFixture {
protected:
    // A child standing on its only hiding point: it hides in the first frames.
    BotBaby* HiddenBot(const engine::Vector3& at, float ratio) {
        // The point and the mission come before the bot, which picks its point as it is created.
        // The ratio is set before the first step, so no check can run with the template's value.
        _pointA = Point("HideA", at);
        _mission = MakeMission({_pointA});
        BotBaby* bot = Spawn<BotBaby>("Bots/BotBaby_0", at);
        bot->RatioFindPointHide = ratio;
        Step(3);
        return bot;
    }
    engine::Transform* _pointA = nullptr;
    Mission* _mission = nullptr;
};

TEST_F(HidingBotTest, ArrivesAtItsPointAndTurnsIntoOneProp) {
    BuildRoom();
    Mission* mission = MakeMission({Point("Hide", {4, 0, 0})});
    BotBaby* bot = Spawn<BotBaby>("Bots/BotBaby_1", {-4, 0, 0});
    ASSERT_NE(bot, nullptr);
    // No frame has passed since Spawn, so the point was already chosen during creation.
    EXPECT_EQ(bot->PointHide(), mission->PointHideList[0].Get());
    BotHide* hide = bot->BotHide.Get();
    ASSERT_NE(hide, nullptr);
    EXPECT_TRUE(BodyShown(hide));
    StepSeconds(5);
    EXPECT_LT(engine::Vec::Distance(bot->transform()->Position(), {4, 0, 0}), 0.8f);
    EXPECT_FALSE(BodyShown(hide));
    EXPECT_EQ(ActiveProps(hide), 1);
    EXPECT_FLOAT_EQ(Agent(bot)->Speed, 0.f);
    EXPECT_TRUE(Agent(bot)->IsStopped());
}

TEST_F(HidingBotTest, ShowNeverShowsTwoProps) {
    // No room is built here: Show is called directly and the bot has nowhere to walk.
    BotBaby* bot = HiddenBot({0, 0, 0}, 101);
    BotHide* hide = bot->BotHide.Get();
    ASSERT_GE(hide->ItemHideList.size(), 2u);
    std::set<engine::GameObject*> seen;
    for (int i = 0; i < 60; ++i) {
        hide->Show();
        ASSERT_EQ(ActiveProps(hide), 1);
        EXPECT_FALSE(hide->Arrow->ActiveSelf());
        for (auto& p : hide->ItemHideList)
            if (p->ActiveSelf()) seen.insert(p.Get());
    }
    // Showing one prop each time is not enough; the choice must also vary over the 60 calls.
    EXPECT_GE(seen.size(), 2u);
    hide->ResetBody();
    EXPECT_EQ(ActiveProps(hide), 0);
    EXPECT_TRUE(BodyShown(hide));
}

// Bots without a point at creation stand still; the relocation check hands them the one point
// the level has by then, so the share of bots holding a point counts the checks that relocated.
struct RelocationCase {
    // The higher the value, the fewer checks relocate the bot.
    float Ratio;
    // Both limits are inclusive and count bots out of 40.
    int MinRelocated;
    int MaxRelocated;
};
class RelocationThresholdTest : public BotsFixture, public ::testing::WithParamInterface<RelocationCase> {};

TEST_P(RelocationThresholdTest, FirstCheckRelocatesByThreshold) {
    BuildRoom();
    Mission* mission = MakeMission({});
    constexpr int Count = 40;
    std::vector<BotBaby*> bots;
    for (int i = 0; i < Count; ++i) {
        // Eight columns and five rows, 3 m apart: bot 0 stands at (-12, -12) and bot 39 at (9, 0).
        // The division i / 8 must stay a whole number to give the row.
        BotBaby* bot = Spawn<BotBaby>("Bots/BotBaby_0", {-12.f + (i % 8) * 3.f, 0, -12.f + (i / 8) * 3.f});
        bot->RatioFindPointHide = GetParam().Ratio;
        bots.push_back(bot);
    }
    Step();
    for (BotBaby* bot : bots) ASSERT_EQ(bot->PointHide(), nullptr);
    // Added only after the bots were seen without a point, so a bot that holds one later must have
    // got it from a check.
    SetHidePoints(mission, {Point("Late", {10, 0, 10})});
    StepSeconds(9.9);
    for (BotBaby* bot : bots) ASSERT_EQ(bot->PointHide(), nullptr) << "no check before 10 s";
    // Together with the 9.9 s before, this makes 20.1 s, just past the longest first wait.
    StepSeconds(10.2);  // every bot has had exactly one check (waits are 10 to 20 s)
    int relocated = 0;
    for (BotBaby* bot : bots) relocated += bot->PointHide() != nullptr;
    EXPECT_GE(relocated, GetParam().MinRelocated);
    EXPECT_LE(relocated, GetParam().MaxRelocated);
}

// With 40 chances in 100, 16 of 40 bots are expected, with a standard deviation of about 3.1. The
// range 8 to 26 leaves some three deviations on either side, while the other two cases allow no
// spread.
INSTANTIATE_TEST_SUITE_P(Thresholds, RelocationThresholdTest,
                         ::testing::Values(RelocationCase{60.f, 8, 26},    // 40 chances in 100
                                           RelocationCase{0.f, 40, 40},    // always
                                           RelocationCase{101.f, 0, 0}));  // never

TEST_F(HidingBotTest, NeverRelocatesAt101EvenAfterManyChecks) {
    BuildRoom();
    BotBaby* bot = HiddenBot({0, 0, 0}, 101);
    // The old point leaves the list and only the far one remains, so a relocation would be sure to
    // change PointHide. The 120 s below hold at least five waits of up to 20 s.
    SetHidePoints(_mission, {Point("Far", {10, 0, 10})});
    StepSeconds(120);
    EXPECT_EQ(bot->PointHide(), _pointA);
    EXPECT_FALSE(BodyShown(bot->BotHide.Get()));
}

TEST_F(HidingBotTest, StopAndResumeHidesAgainWithANewProp) {
    BuildRoom();
    BotBaby* bot = HiddenBot({2, 0, 2}, 101);
    BotHide* hide = bot->BotHide.Get();
    ASSERT_EQ(ActiveProps(hide), 1);
    bot->Stop(true);
    EXPECT_TRUE(bot->IsStop());
    Step(5);
    bot->Stop(false);
    EXPECT_FALSE(bot->IsStop());
    // Speed and movement come back at once and must be read before the next step, in which the bot
    // finds itself at its point and hides again.
    EXPECT_FLOAT_EQ(Agent(bot)->Speed, bot->SpeedBody);
    EXPECT_FALSE(Agent(bot)->IsStopped());
    Step();
    EXPECT_FLOAT_EQ(Agent(bot)->Speed, 0.f);
    EXPECT_EQ(ActiveProps(hide), 1);
    EXPECT_FALSE(BodyShown(hide));
}

TEST_F(HidingBotTest, FrozenHiddenBotRelocatesInPlaceAndMovesOnlyWhenReleased) {
    BuildRoom();
    BotBaby* bot = HiddenBot({-6, 0, -6}, 0);
    BotHide* hide = bot->BotHide.Get();
    ASSERT_FALSE(BodyShown(hide));
    engine::Transform* far = Point("Far", {8, 0, 8});
    SetHidePoints(_mission, {far});
    bot->Stop(true);
    // Just longer than the longest wait of 20 s, so one check is sure to have run. It gives the
    // stopped bot a new point and its body back but must not move it.
    StepSeconds(20.2);
    EXPECT_EQ(bot->PointHide(), far);
    EXPECT_TRUE(BodyShown(hide));
    EXPECT_EQ(ActiveProps(hide), 0);
    EXPECT_LT(engine::Vec::Distance(bot->transform()->Position(), {-6, 0, -6}), 0.5f);
    bot->Stop(false);
    // The way from (-6, -6) to (8, 8) is about 19.8 m.
    StepSeconds(10);
    EXPECT_LT(engine::Vec::Distance(bot->transform()->Position(), far->Position()), 0.8f);
    EXPECT_EQ(ActiveProps(hide), 1);
}

TEST_F(HidingBotTest, CaughtWhileHiddenShowsBodyBeforeDeadAndLosesItsArrow) {
    BuildRoom();
    BotBaby* bot = HiddenBot({0, 0, 0}, 101);
    engine::GameObject* arrow = engine::GameObject::Create("TutorialArrow");
    arrow->transform()->SetParent(bot->transform(), false);
    bot->SetArrowTutorial(arrow);
    // These references turn false once their object is destroyed, when the plain pointers may no
    // longer be used.
    engine::Ref<engine::GameObject> arrowRef(arrow);
    engine::Ref<engine::GameObject> botRef(bot->gameObject());
    auto* anim = bot->gameObject()->GetComponent<engine::Animator>();
    int deaths = 0;
    bot->DeathCallback.AddListener([&deaths] { ++deaths; });

    bot->Death();
    // A second call must change nothing, so the callback still counts one death.
    bot->Death();
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(bot->IsDeath());
    EXPECT_TRUE(BodyShown(bot->BotHide.Get()));
    EXPECT_EQ(ActiveProps(bot->BotHide.Get()), 0);
    // Checked before any frame passes: the body is back already, but the fall has not even been
    // asked for.
    EXPECT_FALSE(anim->GetTrigger("Dead"));
    EXPECT_FALSE(anim->IsInState("Dead"));
    EXPECT_FALSE(Agent(bot)->Enabled());
    Step();
    EXPECT_FALSE(arrowRef) << "the arrow goes at once";
    // One frame and 0.1 s make about 0.117 s, still short of 0.15. The next 0.15 s bring it to
    // about 0.267 s, past it.
    StepSeconds(0.1);
    EXPECT_FALSE(anim->IsInState("Dead")) << "the body shows first, the fall comes 0.15 s later";
    StepSeconds(0.15);
    EXPECT_TRUE(anim->IsInState("Dead"));
    // By now about 2.87 s have passed since the death and the bot is destroyed, so `bot` and
    // `anim` must not be used below.
    StepSeconds(2.6);
    EXPECT_FALSE(botRef);
}

TEST_F(HidingBotTest, SetHideGameOnFreezesAndHidesAfterOneSecond) {
    BuildRoom();
    MakeMission({Point("Hide", {8, 0, 8})});
    BotBaby* bot = Spawn<BotBaby>("Bots/BotThief_0", {-5, 0, -5});
    bot->SetHideGameOn();
    EXPECT_FLOAT_EQ(bot->RatioFindPointHide, 101.f);
    // The checks at 0.9 s and 1.1 s enclose the delay of one second.
    StepSeconds(0.9);
    EXPECT_TRUE(BodyShown(bot->BotHide.Get()));
    StepSeconds(0.2);
    EXPECT_EQ(ActiveProps(bot->BotHide.Get()), 1);
    StepSeconds(3);
    // The mission offers a point at (8, 0, 8), so staying near the start shows that the bot hid on
    // the spot instead of walking there.
    EXPECT_LT(engine::Vec::Distance(bot->transform()->Position(), {-5, 0, -5}), 0.3f);
}

TEST_F(HidingBotTest, AgentAskedToMoveBeforeAnyMeshExistsDoesNotBreakTheCrowd) {
    MakeMission({Point("Hide", {6, 0, 0})});
    BotBaby* bot = Spawn<BotBaby>("Bots/BotBaby_2", {0, 0, 0});
    StepSeconds(1);  // no mesh: every destination is refused
    EXPECT_FALSE(bot->IsDeath());
    // The mesh appears only now. The bot must still get to its point, so the refusals before must
    // not have left it stuck.
    BuildRoom();
    StepSeconds(5);
    EXPECT_LT(engine::Vec::Distance(bot->transform()->Position(), {6, 0, 0}), 0.8f);
}
