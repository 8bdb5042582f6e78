#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneSerializer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> warnings;
void CaptureLog(LogLevel level, std::string_view text) {
    if (level >= LogLevel::Warning) warnings.emplace_back(text);
}

class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        warnings.clear();
        Log::SetSink(CaptureLog);
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }
    // Object names key the one-warning rule, so each test names its own figure.
    Animator* MakeFigure(const std::string& name) {
        auto* a = GameObject::Create(name)->AddComponent<Animator>();
        a->AddState("Idle").AddState("Run").AddState("Walk").AddState("Attack", 0, 1, false);
        a->AddState("Die", 0, 2, false).AddState("Dance");
        a->AddState("Open", 1).AddState("Close", 1);
        a->AddParameter("IsRun", AnimatorParameterType::Bool)
            .AddParameter("Forward", AnimatorParameterType::Float)
            .AddParameter("Turn", AnimatorParameterType::Float, 0.5f)
            .AddParameter("Kind", AnimatorParameterType::Int, 3)
            .AddParameter("Dead", AnimatorParameterType::Trigger);
        return a;
    }
};

TEST_F(AnimatorTest, PlaySwitchesOneLayerAndReportsItsState) {
    Animator* a = MakeFigure("Player");
    EXPECT_EQ(a->LayerCount(), 2);
    EXPECT_EQ(a->CurrentStateName(0), "Idle");  // first state when no default is named
    EXPECT_EQ(a->CurrentStateName(1), "Open");

    a->Play("Run");
    a->Play("Close", 1);
    EXPECT_EQ(a->CurrentStateName(0), "Run");
    EXPECT_TRUE(a->IsInState("Close", 1));
    EXPECT_FALSE(a->IsInState("Run", 1));

    // A state of another layer is not on this one; layer -1 finds it.
    a->Play("Open", 0);
    EXPECT_EQ(a->CurrentStateName(0), "Run");
    a->Play("Open", -1);
    EXPECT_EQ(a->CurrentStateName(1), "Open");
    EXPECT_EQ(a->CurrentStateName(0), "Run");
}

TEST_F(AnimatorTest, AskingForThePlayingStateLeavesItRunning) {
    Animator* a = MakeFigure("Adult");
    a->Play("Walk");
    Step(30);
    float walked = a->StateTime();
    EXPECT_NEAR(walked, 0.5f, 1e-4f);
    a->Play("Walk");
    EXPECT_EQ(a->StateTime(), walked);
    a->Play("Walk", 0, 0.f);  // an explicit time restarts it
    EXPECT_EQ(a->StateTime(), 0.f);
}

TEST_F(AnimatorTest, TriggerNamedAfterAStatePlaysItOnTheNextUpdateThenClears) {
    Animator* a = MakeFigure("Hider");
    a->Play("Run");
    a->SetTrigger("Die");
    EXPECT_TRUE(a->GetTrigger("Die"));
    EXPECT_EQ(a->CurrentStateName(), "Run");
    Step(1);
    EXPECT_EQ(a->CurrentStateName(), "Die");
    EXPECT_FALSE(a->GetTrigger("Die"));
    Step(1);
    EXPECT_EQ(a->CurrentStateName(), "Die");

    // Triggered again while in that state: it starts over.
    Step(29);
    a->SetTrigger("Die");
    Step(1);
    EXPECT_EQ(a->StateTime(), 0.f);

    // Reset before the update: nothing happens.
    a->SetTrigger("Dance");
    a->ResetTrigger("Dance");
    Step(1);
    EXPECT_EQ(a->CurrentStateName(), "Die");

    // A trigger parameter with no state of its name reads set until the next update.
    a->SetTrigger("Dead");
    EXPECT_TRUE(a->GetTrigger("Dead"));
    Step(1);
    EXPECT_FALSE(a->GetTrigger("Dead"));
    EXPECT_EQ(a->CurrentStateName(), "Die");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(AnimatorTest, NormalizedTimeTellsWhenAStateHasPlayedThrough) {
    Animator* a = MakeFigure("Bot");
    a->Play("Die");  // 2 s long
    Step(60);
    EXPECT_NEAR(a->NormalizedTime(), 0.5f, 1e-3f);
    EXPECT_FALSE(a->StateLoops());
    Step(60);
    EXPECT_GE(a->NormalizedTime(), 1.f - 1e-4f);

    a->Speed = 2;
    a->Play("Attack", 0, 0);  // 1 s at double speed
    Step(30);
    EXPECT_NEAR(a->NormalizedTime(), 1.f, 1e-3f);

    // Scaled time by default: a paused game freezes it; unscaled animators go on.
    Time::SetTimeScale(0);
    a->Play("Walk");
    Step(30);
    EXPECT_EQ(a->StateTime(), 0.f);
    a->UnscaledTime = true;
    Step(30);
    EXPECT_NEAR(a->StateTime(), 1.f, 1e-3f);

    // A disabled animator stands still.
    a->SetEnabled(false);
    Step(30);
    EXPECT_NEAR(a->StateTime(), 1.f, 1e-3f);
}

TEST_F(AnimatorTest, DampedFloatApproachesTheTargetWithoutOvershoot) {
    Animator* a = MakeFigure("Runner");
    float dt = 1.f / 60.f;
    std::vector<float> seen;
    for (int frame = 0; frame < 60; ++frame) {
        a->SetFloat("Forward", 1.f, 0.1f, dt);
        seen.push_back(a->GetFloat("Forward"));
    }
    EXPECT_GT(seen[0], 0.f);
    EXPECT_LT(seen[0], 0.1f);  // one frame of a 0.1 s damping covers little of the way
    for (size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i], seen[i - 1]);
        EXPECT_LE(seen[i], 1.f);
    }
    EXPECT_NEAR(seen[5], 0.5f, 0.15f);  // about half way after 0.1 s
    EXPECT_NEAR(seen.back(), 1.f, 1e-3f);

    // Undamped sets at once; no damping time means no damping; no time means no change.
    a->SetFloat("Forward", -2.f);
    EXPECT_EQ(a->GetFloat("Forward"), -2.f);
    a->SetFloat("Forward", 3.f, 0.f, dt);
    EXPECT_EQ(a->GetFloat("Forward"), 3.f);
    a->SetFloat("Forward", 0.f, 0.2f, 0.f);
    EXPECT_EQ(a->GetFloat("Forward"), 3.f);
}

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndKeepTheirValues) {
    Animator* a = MakeFigure("Kid");
    EXPECT_FALSE(a->GetBool("IsRun"));
    EXPECT_EQ(a->GetFloat("Turn"), 0.5f);
    EXPECT_EQ(a->GetInteger("Kind"), 3);
    a->SetBool("IsRun", true);
    a->SetInteger("Kind", -4);
    Step(5);
    EXPECT_TRUE(a->GetBool("IsRun"));
    EXPECT_EQ(a->GetInteger("Kind"), -4);
    EXPECT_TRUE(a->HasParameter("Dead"));
    EXPECT_FALSE(a->HasParameter("Die"));
    EXPECT_TRUE(a->HasState("Die"));
}

TEST_F(AnimatorTest, UnknownNamesAreIgnoredAndLoggedOnce) {
    Animator* a = MakeFigure("Monster");
    a->Play("Run");
    a->Play("Fly");
    a->Play("Fly");
    a->SetBool("IsFlying", true);
    a->SetBool("IsFlying", false);
    EXPECT_FALSE(a->GetBool("IsFlying"));
    a->SetTrigger("Explode");
    a->SetTrigger("Explode");
    Step(2);
    EXPECT_EQ(a->CurrentStateName(), "Run");
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("\"Fly\""), std::string::npos);
    EXPECT_NE(warnings[0].find("Monster"), std::string::npos);
    EXPECT_NE(warnings[1].find("\"IsFlying\""), std::string::npos);
    EXPECT_NE(warnings[2].find("\"Explode\""), std::string::npos);

    // A parameter used as the wrong type is ignored too, leaving its value alone.
    warnings.clear();
    a->SetFloat("IsRun", 1.f);
    a->SetFloat("IsRun", 1.f);
    EXPECT_FALSE(a->GetBool("IsRun"));
    EXPECT_EQ(a->GetInteger("Turn"), 0);
    EXPECT_EQ(a->CurrentStateName(5), "");
    EXPECT_EQ(warnings.size(), 3u);
}

TEST_F(AnimatorTest, ListenersHearStatesEnteredAndLeft) {
    Animator* a = MakeFigure("Popup");
    std::vector<std::string> heard;
    int id = a->AddStateListener([&](int layer, const std::string& state, bool entered) {
        heard.push_back(std::to_string(layer) + (entered ? "+" : "-") + state);
    });
    Step(1);  // the starting states are announced on the first update
    a->Play("Close", 1);
    a->SetTrigger("Dance");
    Step(1);
    a->RemoveStateListener(id);
    a->Play("Idle");
    EXPECT_EQ(heard, (std::vector<std::string>{"0+Idle", "1+Open", "1-Open", "1+Close", "0-Idle", "0+Dance"}));
}

TEST_F(AnimatorTest, LoadsFromContentAndSurvivesCopying) {
    auto roots = SceneSerializer::LoadText(R"({"objects": [{"name": "Baby", "components": [
        {"type": "Animator", "Speed": 1.5,
         "Layers": [{"Name": "Base", "DefaultState": "Walk",
                     "States": [{"Name": "Idle"}, {"Name": "Walk", "Length": 0.8}, {"Name": "Die", "Loop": false}]}],
         "Parameters": [{"Name": "IsRun", "Type": "Bool", "Default": 1},
                        {"Name": "Speed", "Type": "Number"}]}]}]})",
                                           "baby");
    ASSERT_EQ(roots.size(), 1u);
    GameObject* copy = Instantiate(roots[0]);
    auto* a = copy->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->CurrentStateName(), "Walk");
    EXPECT_TRUE(a->GetBool("IsRun"));
    EXPECT_FALSE(a->HasParameter("Speed"));  // its type is not one of the four
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Number"), std::string::npos);
    Step(24);  // 0.4 s at speed 1.5 covers 0.6 of 0.8 s
    EXPECT_NEAR(a->NormalizedTime(), 0.75f, 1e-3f);
    a->SetTrigger("Die");
    Step(1);
    EXPECT_EQ(a->CurrentStateName(), "Die");
    EXPECT_FALSE(a->StateLoops());
}

}  // namespace
