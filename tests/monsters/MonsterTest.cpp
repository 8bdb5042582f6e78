/*
 * Checks when each kind of monster hunts, whom it catches and what its animator and agent show at
 * that moment. A test spawns a template on the fixture's floor, usually switches its MonsterHunt
 * off, and starts the hunt by hand. It then steps frames until the player dies or a limit runs
 * out. Results come from the player's death flag, or from the fixture's counter where the number
 * of kills matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/monsters/M_BabyAnimation.h"
#include "game/monsters/M_Grimae.h"
#include "game/monsters/MonsterHunt.h"
#include "game/monsters/Monster_First.h"
#include "game/monsters/Monster_Four.h"
#include "game/monsters/Monster_Second.h"
#include "game/monsters/Monster_Third.h"
#include "game/player/P_Body.h"
#include "monsters/MonsterFixture.h"

namespace {

// The hunt wiring of the templates waits for a match; these tests start the hunts themselves.
template <typename T>
T* Hunting(T* monster) {
    // Switched off before the start, so that the test alone decides when the hunt begins. A
    // monster without this component is simply started.
    if (auto* hunt = monster->template GetComponent<MonsterHunt>()) hunt->SetEnabled(false);
    monster->StartFind();
    return monster;
}

enum class Cover { None,
                   Disguise,
                   Shield };

struct FirstCase {
    GameEnum::MonsterAttackType AttackType;
    Cover PlayerCover;  // disguised: never a quarry; shielded after a rebirth: never caught at all
    bool Caught;
};

class MonsterFirstCatch : public MonsterFixture, public ::testing::WithParamInterface<FirstCase> {};

}  // namespace

// FollowTarget catches only with a quarry; Patrol only without one. A disguised player, who
// cannot be chosen, shows the difference; the shield of a rebirth keeps off both.
TEST_P(MonsterFirstCatch, CatchesByItsAttackType) {
    const FirstCase c = GetParam();
    P_Controller* player = MakePlayer({0.5f, 0, 0});
    // Set directly, with no death or rebirth before it.
    player->ShieldReborn->SetActive(c.PlayerCover == Cover::Shield);
    if (c.PlayerCover == Cover::Disguise) {
        player->CharacterBody = player->gameObject()->AddComponent<P_Body>();
        player->CharacterBody->ChangeBody(GameEnum::BodyType::CardBoard);
        ASSERT_TRUE(player->CharacterBody->IsChangeBody());
    }
    auto* monster = Spawn<Monster_First>("Monsters/Monster_First", {0, 0, 0});
    ASSERT_NE(monster, nullptr);
    // Replaces the template's attack type before the hunt starts, so one template serves all the
    // cases.
    monster->AttackType = c.AttackType;
    Hunting(monster);
    // The player stays inside RadiusAttack the whole time.
    for (int i = 0; i < 180; ++i) {
        // Placed anew in each frame because the monster may walk; a player left behind could drop
        // out of reach during the 180 frames, 3 s.
        MoveTo(player, monster->transform()->Position() + engine::Vector3(0.4f, 0, 0));
        Step();
    }
    EXPECT_EQ(player->IsDeath(), c.Caught);
}

INSTANTIATE_TEST_SUITE_P(Rules, MonsterFirstCatch,
                         ::testing::Values(FirstCase{GameEnum::MonsterAttackType::FollowTarget, Cover::None, true},
                                           FirstCase{GameEnum::MonsterAttackType::FollowTarget, Cover::Disguise, false},
                                           FirstCase{GameEnum::MonsterAttackType::FollowTarget, Cover::Shield, false},
                                           FirstCase{GameEnum::MonsterAttackType::Patrol, Cover::None, true},
                                           FirstCase{GameEnum::MonsterAttackType::Patrol, Cover::Disguise, true},
                                           FirstCase{GameEnum::MonsterAttackType::Patrol, Cover::Shield, false}));

TEST_F(MonsterFixture, MonsterFirstWaitsForStartFindAndChasesItsQuarry) {
    P_Controller* player = MakePlayer({5, 0, 0});
    auto* monster = Spawn<Monster_First>("Monsters/Monster_First", {0, 0, 0});
    // With the component off, nothing calls StartFind during the two seconds of waiting.
    monster->GetComponent<MonsterHunt>()->SetEnabled(false);
    Seconds(2.f);
    EXPECT_FALSE(player->IsDeath()) << "no hunt before StartFind";
    EXPECT_LT(engine::Vec::Distance(monster->transform()->Position(), {0, 0, 0}), 0.2f);

    monster->StartFind();
    // The player stands still inside Radius: picked within a few frames, run down and caught.
    for (int i = 0; i < 600 && !player->IsDeath(); ++i) Step();
    EXPECT_TRUE(player->IsDeath());
    // The loop stops on the frame of the death, so this shows the catch itself switching the
    // animation and halting the agent.
    EXPECT_EQ(monster->GetComponent<engine::Animator>()->CurrentStateName(), "Attack");
    EXPECT_FLOAT_EQ(monster->GetComponent<engine::NavMeshAgent>()->Speed, 0.f);
}

TEST_F(MonsterFixture, MonsterSecondKillsOnceUntilClearAttack) {
    P_Controller* player = MakePlayer({6, 0, 0});
    auto* monster = Spawn<Monster_Second>("Monsters/Monster_Second", {0, 0, 0});
    monster->GetComponent<MonsterHunt>()->SetEnabled(false);
    monster->GetComponent<engine::NavMeshAgent>()->SetEnabled(false);  // keep it in place

    // Moves the player 6 m off and back again, 12 frames each, so that every call makes a new
    // contact instead of prolonging the last one.
    auto touch = [&] {
        MoveTo(player, {6, 0, 0});
        Seconds(0.2f);
        MoveTo(player, monster->transform()->Position());
        Seconds(0.2f);
    };
    touch();
    EXPECT_EQ(Deaths, 1);

    player->Reborn();
    Seconds(1.f);  // past the shield
    // While the shield is up no catch is possible, and the missing death below would say nothing
    // about the monster's own limit. The shield time is 0.5 s, so one second is enough.
    ASSERT_FALSE(player->IsRebornTime());
    touch();
    EXPECT_EQ(Deaths, 1) << "a second touch before ClearAttack";

    player->Reborn();
    Seconds(1.f);
    // Arms the monster again, and the same touch now raises the count from 1 to 2.
    monster->ClearAttack();
    touch();
    EXPECT_EQ(Deaths, 2);
}

TEST_F(MonsterFixture, MonsterSecondRunsAfterThePlayerOnAttack) {
    P_Controller* player = MakePlayer({8, 0, 0});
    auto* monster = Hunting(Spawn<Monster_Second>("Monsters/Monster_Second", {0, 0, 0}));
    monster->Init();
    monster->Attack();
    for (int i = 0; i < 600 && !player->IsDeath(); ++i) Step();
    EXPECT_TRUE(player->IsDeath());
    // This monster keeps its running speed after the kill, unlike Monster_First, whose agent drops
    // to 0.
    EXPECT_FLOAT_EQ(monster->GetComponent<engine::NavMeshAgent>()->Speed, monster->SpeedRun);
}

TEST_F(MonsterFixture, MonsterThirdPausesForTimeIdleEveryFiveToTenSeconds) {
    auto* monster = Hunting(Spawn<Monster_Third>("Monsters/Monster_Third", {0, 0, 0}));
    auto* anim = monster->GetComponent<engine::Animator>();
    auto* agent = monster->GetComponent<engine::NavMeshAgent>();
    std::vector<float> starts, lengths;
    bool idle = false;
    float since = 0.f;
    // 40 s of play. Even with the longest gap of 10 s, pauses begin at about 10, 20 and 30 s,
    // which gives the three starts required below.
    for (int i = 0; i < 60 * 40; ++i) {
        Step();
        bool nowIdle = anim->CurrentStateName() == "Idle";
        if (nowIdle) {
            EXPECT_FLOAT_EQ(agent->Speed, 0.f);
        }
        // Compares with the previous frame to find the edges of a pause. The comma puts both the
        // stored start and the new reference time under this one condition.
        if (nowIdle && !idle) starts.push_back(engine::Time::GameTime()), since = engine::Time::GameTime();
        // A pause that is still running when the loop ends adds no length, so there may be one
        // length fewer than starts.
        if (!nowIdle && idle) lengths.push_back(engine::Time::GameTime() - since);
        idle = nowIdle;
    }
    ASSERT_GE(starts.size(), 3u);
    // The first start is compared with game time itself, because the hunt began before the first
    // step. The slack of 0.05 s is three frames.
    EXPECT_GE(starts[0], 5.f - 0.05f);
    EXPECT_LE(starts[0], 10.f + 0.05f);
    for (size_t i = 1; i < starts.size(); ++i) {
        // Gaps run from start to start, so each contains the pause that opened it.
        EXPECT_GE(starts[i] - starts[i - 1], 5.f - 0.05f);
        EXPECT_LE(starts[i] - starts[i - 1], 10.f + 0.05f);
    }
    for (float length : lengths) EXPECT_NEAR(length, monster->TimeIdle, 0.05f);
}

TEST_F(MonsterFixture, MonsterThirdCatchesDuringAPause) {
    auto* monster = Hunting(Spawn<Monster_Third>("Monsters/Monster_Third", {0, 0, 0}));
    auto* anim = monster->GetComponent<engine::Animator>();
    // Eleven seconds cover the longest wait of ten.
    for (int i = 0; i < 60 * 11 && anim->CurrentStateName() != "Idle"; ++i) Step();
    ASSERT_EQ(anim->CurrentStateName(), "Idle");
    // The player appears only once the pause has begun, so the catch cannot stem from the walk
    // before it.
    P_Controller* player = MakePlayer(monster->transform()->Position() + engine::Vector3(0.5f, 0, 0));
    Seconds(0.1f);
    EXPECT_TRUE(player->IsDeath());
    EXPECT_EQ(anim->CurrentStateName(), "Attack");
}

TEST_F(MonsterFixture, MonsterFourArmsPulseOutOfStepAndItKillsOnTouch) {
    auto* monster = Spawn<Monster_Four>("Monsters/Monster_Four", {0, 0, 0});
    engine::Transform* left = monster->ArmLeft.Get();
    engine::Transform* right = monster->ArmRight.Get();
    ASSERT_TRUE(left && right);
    float maxLeft = 0.f, maxDiff = 0.f;
    for (int i = 0; i < 120; ++i) {
        Step();
        maxLeft = std::max(maxLeft, left->LocalScale().z);
        // Arms moving in step would differ by 0 in every frame, so the largest difference over the
        // two seconds shows the offset between them.
        maxDiff = std::max(maxDiff, std::fabs(left->LocalScale().z - right->LocalScale().z));
    }
    EXPECT_NEAR(maxLeft, monster->RatioScale, 0.05f);
    EXPECT_GT(maxDiff, 0.05f);

    // Made after the arms were measured. At 5 m it must stay alive, which shows that the later
    // death needs the touch.
    P_Controller* player = MakePlayer({5, 0, 0});
    Seconds(0.1f);
    EXPECT_FALSE(player->IsDeath());
    MoveTo(player, {0, 0, 0.6f});
    Seconds(0.1f);
    EXPECT_TRUE(player->IsDeath());
}

TEST_F(MonsterFixture, FiguresPlayTheStateOfTheirType) {
    auto* baby = Spawn<M_BabyAnimation>("Monsters/M_BabyAnimation", {0, 0, 0});
    auto* grimace = Spawn<M_Grimae>("Monsters/M_Grimae", {2, 0, 0});
    // The animators are read after one frame of play.
    Step();
    EXPECT_EQ(baby->GetComponent<engine::Animator>()->CurrentStateName(), "Cry1");
    EXPECT_EQ(grimace->GetComponent<engine::Animator>()->CurrentStateName(), "Idle");
}
