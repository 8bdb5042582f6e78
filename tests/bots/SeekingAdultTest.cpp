/*
 * Drives adults against players, hiders and wanderers in a built room and checks targeting,
 * catching, speed and animation state. Tests spawn through SpawnPlayer and SpawnAdult, which turn
 * the random pick off by default, so a target can be traced to sight or closeness. Setting the
 * sight distance to 0 then leaves closeness alone. After stepping a set time, the tests read
 * Target, IsAttack, IsDeath and the agent's Speed.
 */
#include "engine/animation/Animator.h"
#include "game/bots/BotAI.h"
#include "game/bots/BotAdult.h"
#include "game/bots/BotBaby.h"
#include "game/bots/BotHide.h"
#include "game/bots/SightDetector.h"
#include "game/player/P_Controller.h"
#include "game/player/P_Invisible.h"
#include "bots/BotsFixture.h"

class SeekingAdultTest : public BotsFixture {
protected:
    static P_Controller* SpawnPlayer(const engine::Vector3& at) {
        P_Controller* p = Spawn<P_Controller>("Characters/P_Dad", at);
        Step(2);
        return p;
    }
    // Facing follows yaw, and the tests here keep the default 0, which looks along +z; that is why
    // quarries stand at positive z from the adult. The null check lets a failed spawn reach the
    // caller as null.
    static BotAdult* SpawnAdult(const std::string& name, const engine::Vector3& at, float yaw = 0.f) {
        BotAdult* adult = Spawn<BotAdult>("Bots/" + name, at, yaw);
        if (adult) adult->RatioFindBot = 100;  // no random pick unless a test asks for it
        return adult;
    }
};

TEST_F(SeekingAdultTest, EveryTemplateCarriesItsSightAndTags) {
    int police = 0, thief = 0;
    for (const char* name : {"BotAdult_Dad", "BotAdult_Mom", "BotAdult_Uncle", "BotAdult_Clown", "BotAdult_Police",
                             "BotAdult_Thief"}) {
        engine::GameObject* t = engine::Resources::Load(std::string("Bots/") + name);
        ASSERT_NE(t, nullptr) << name;
        auto* adult = t->GetComponent<BotAdult>();
        ASSERT_NE(adult, nullptr) << name;
        EXPECT_EQ(t->Tag(), "AIAdult");
        EXPECT_NE(adult->Sight.Get(), nullptr) << name;
        EXPECT_NE(t->GetComponent<engine::NavMeshAgent>(), nullptr);
        // Each comparison adds 0 or 1, so after the loop the totals show that exactly one template
        // is of each of these two types.
        police += adult->CharacterType == GameEnum::CharacterType::Police;
        thief += adult->CharacterType == GameEnum::CharacterType::Thief;
    }
    EXPECT_EQ(police, 1);
    EXPECT_EQ(thief, 1);
    for (const char* name : {"BotBaby_0", "BotBaby_1", "BotBaby_2", "BotBaby_3", "BotThief_0", "BotThief_1"}) {
        engine::GameObject* t = engine::Resources::Load(std::string("Bots/") + name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->Tag(), "AIBaby");
        auto* bot = t->GetComponent<BotBaby>();
        ASSERT_NE(bot, nullptr);
        // The flag must agree with the template's name in both directions: BotThief_0 has to be a
        // thief and BotBaby_0 must not be.
        EXPECT_EQ(bot->IsThief, std::string(name).find("Thief") != std::string::npos);
        ASSERT_NE(bot->BotHide.Get(), nullptr);
        EXPECT_GE(bot->BotHide->ItemHideList.size(), 4u);
    }
    for (const char* name : {"BotAI_0", "BotAI_1", "BotAI_2"}) {
        engine::GameObject* t = engine::Resources::Load(std::string("Bots/") + name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->Tag(), "AI");
        EXPECT_NE(t->GetComponent<BotAI>(), nullptr);
    }
}

// A hider within the catch radius: a FollowTarget adult kills it, a Patrol adult plays the
// catch (4 s standing still) but the hider lives.
struct CatchCase {
    GameEnum::MonsterAttackType Type;
    bool HiderDies;
};
class AdultCatchRuleTest : public SeekingAdultTest, public ::testing::WithParamInterface<CatchCase> {};

// The hider stands 0.8 from the adult and sight is off, so the attack can only come from
// closeness. Both cases must attack; only the hider's fate differs by AttackType.
TEST_P(AdultCatchRuleTest, HiderInCatchRadius) {
    BuildRoom();
    MakeMission({Point("Hide", {0, 0, 0.8f})});
    BotBaby* hider = Spawn<BotBaby>("Bots/BotBaby_0", {0, 0, 0.8f});
    hider->RatioFindPointHide = 101;
    BotAdult* adult = SpawnAdult("BotAdult_Dad", {0, 0, 0});
    adult->AttackType = GetParam().Type;
    adult->SetDistanceSight(0);
    Step(3);
    EXPECT_TRUE(adult->IsAttack());
    EXPECT_EQ(hider->IsDeath(), GetParam().HiderDies);
    auto* agent = adult->gameObject()->GetComponent<engine::NavMeshAgent>();
    EXPECT_FLOAT_EQ(agent->Speed, 0.f);
    EXPECT_TRUE(adult->gameObject()->GetComponent<engine::Animator>()->IsInState("Attack"));
    // The attack animation ends before the attack itself: after about 1.1 s the animator is back
    // in Idle while IsAttack still holds the adult in place.
    StepSeconds(1.1);
    EXPECT_TRUE(adult->gameObject()->GetComponent<engine::Animator>()->IsInState("Idle"));
    EXPECT_TRUE(adult->IsAttack());
    // Brings the wait to 4.1 s plus the first three frames, just past the 4 s catch. Only the
    // killing case is checked here, because in the other one the living hider may still be in
    // reach.
    StepSeconds(3.0);
    if (GetParam().HiderDies) {
        EXPECT_FALSE(adult->IsAttack());
        EXPECT_EQ(adult->Target(), nullptr) << "the caught hider is gone";
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, AdultCatchRuleTest,
                         ::testing::Values(CatchCase{GameEnum::MonsterAttackType::FollowTarget, true},
                                           CatchCase{GameEnum::MonsterAttackType::Patrol, false}));

// The rule for a wanderer is the reverse of the one for a hider: Patrol kills it and FollowTarget
// spares it, though both attack. The distance is again 0.8 with sight off.
TEST_F(SeekingAdultTest, PatrolAdultKillsAWandererFollowTargetDoesNot) {
    BuildRoom();
    for (auto type : {GameEnum::MonsterAttackType::Patrol, GameEnum::MonsterAttackType::FollowTarget}) {
        BotAI* wanderer = Spawn<BotAI>("Bots/BotAI_0", {6, 0, 6.8f});
        BotAdult* adult = SpawnAdult("BotAdult_Uncle", {6, 0, 6});
        adult->AttackType = type;
        adult->SetDistanceSight(0);
        Step(3);
        EXPECT_TRUE(adult->IsAttack());
        EXPECT_EQ(wanderer->IsDeath(), type == GameEnum::MonsterAttackType::Patrol);
        // Both bots go before the next round, which spawns its own pair at the same spots; a
        // leftover from the first round would be caught or do the catching in the second.
        engine::Destroy(wanderer->gameObject());
        engine::Destroy(adult->gameObject());
        Step();
    }
}

TEST_F(SeekingAdultTest, SeesAndChasesThePlayerThenGivesUpWhenItTurnsInvisibleOrSafe) {
    for (int mode = 0; mode < 2; ++mode) {
        SCOPED_TRACE(mode == 0 ? "invisible" : "safe zone");
        // The second mode needs its own empty world, so the reset comes before the room, player
        // and adult are built again.
        engine::PlayerLoop::ResetForTests();
        BuildRoom();
        P_Controller* player = SpawnPlayer({0, 0, 6});
        ASSERT_NE(player, nullptr);
        BotAdult* adult = SpawnAdult("BotAdult_Mom", {0, 0, 0});
        // Half a second is enough for the adult to notice a player 6 units straight ahead.
        StepSeconds(0.5);
        ASSERT_NE(adult->Target(), nullptr) << "the player stands in plain view";
        EXPECT_EQ(adult->Target(), player->transform());
        if (mode == 0)
            player->CharacterBoosterInvisible->ActiveInvisible();
        else
            player->InSafeZone(true);
        StepSeconds(0.55);
        EXPECT_EQ(adult->Target(), nullptr) << "dropped within half a second";
        // Stand still in view: never chosen again.
        adult->ChangeSpeed(0);
        for (int i = 0; i < 120; ++i) {
            Step();
            // Fails only when the adult holds the player as target without attacking. A target
            // held during an attack is allowed, since closeness can still cause a catch.
            ASSERT_EQ(adult->Target() == player->transform() && !adult->IsAttack(), false);
        }
    }
}

// Safety stops the chase but not the catch: at 0.9 units the player is caught and dies even though
// InSafeZone was set before the adult existed.
TEST_F(SeekingAdultTest, SafePlayerIsStillCaughtWithinRadiusAttack) {
    BuildRoom();
    P_Controller* player = SpawnPlayer({0, 0, 0.9f});
    player->InSafeZone(true);
    BotAdult* adult = SpawnAdult("BotAdult_Police", {0, 0, 0});
    Step(3);
    EXPECT_TRUE(adult->IsAttack());
    EXPECT_TRUE(player->IsDeath());
}

TEST_F(SeekingAdultTest, StopAndResumeRestoresWalkOrRunSpeed) {
    BuildRoom();
    BotAdult* adult = SpawnAdult("BotAdult_Clown", {-8, 0, -8});
    Step(2);
    auto* agent = adult->gameObject()->GetComponent<engine::NavMeshAgent>();
    adult->Stop(true);
    EXPECT_TRUE(adult->IsStop());
    EXPECT_FLOAT_EQ(agent->Speed, 0.f);
    // A full second of stepping shows that the adult's own update does not bring the speed back
    // while it is stopped.
    StepSeconds(1);
    EXPECT_FLOAT_EQ(agent->Speed, 0.f);
    adult->Stop(false);
    // No quarry was spawned, so the speed to restore is the walking one.
    EXPECT_FLOAT_EQ(agent->Speed, adult->SpeedWalk);
}

TEST_F(SeekingAdultTest, BlindAdultNeverFindsAQuarryBySight) {
    BuildRoom();
    P_Controller* player = SpawnPlayer({0, 0, 5});
    // The mission with its hide point is set up before the hider is spawned.
    MakeMission({Point("Hide", {2, 0, 3})});
    BotBaby* hider = Spawn<BotBaby>("Bots/BotBaby_0", {-1, 0, 4});
    (void)hider;
    BotAdult* adult = SpawnAdult("BotAdult_Dad", {0, 0, 0});
    adult->SetDistanceSight(0);
    adult->ChangeSpeed(0);
    // Both quarries are in front of the adult, the player at 5 units and the hider at about 4.1,
    // so only the zero distance keeps them out of sight. The adult is also held still, so it
    // cannot wander into catch range during the 540 frames.
    for (int i = 0; i < 9 * 60; ++i) {
        Step();
        ASSERT_TRUE(adult->Sight->ObjectsInSight.empty());
        ASSERT_EQ(adult->Target(), nullptr);
    }
    (void)player;
}

TEST_F(SeekingAdultTest, QuarryDestroyedMidChaseCountsAsNone) {
    BuildRoom();
    MakeMission({Point("Hide", {0, 0, 7})});
    BotBaby* hider = Spawn<BotBaby>("Bots/BotBaby_0", {0, 0, 7});
    hider->RatioFindPointHide = 101;
    BotAdult* adult = SpawnAdult("BotAdult_Mom", {0, 0, 0});
    StepSeconds(0.5);
    ASSERT_EQ(adult->Target(), hider->transform());
    // From here on hider must not be dereferenced. The adult was chasing this object, so its
    // target has to read as null instead of a stale pointer.
    engine::Destroy(hider->gameObject());
    Step(2);
    EXPECT_EQ(adult->Target(), nullptr);
    StepSeconds(1);
    // With no quarry left, the adult must go back to walking within the second rather than stay in
    // its chase state.
    EXPECT_TRUE(adult->gameObject()->GetComponent<engine::Animator>()->IsInState("Walk"));
}
