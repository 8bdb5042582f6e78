/*
 * Tests what a character does besides walking: hiding in a closet, disguising in the cardboard box
 * and carrying. The closet fixture builds a closet by hand, spawns a player within reach and steps
 * a few frames, so that the closet is already found when a test acts. The cardboard fixture adds
 * the button and one safe zone; the body, the zone and the walker's speed then change together
 * over the button's cycle. Many checks stand just before and just after a deadline, so changing
 * the length of a step can move them to the wrong side.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/bots/BotAdult.h"
#include "game/player/P_Body.h"
#include "game/player/P_Catch.h"
#include "game/player/P_Closet.h"
#include "game/world/Closet.h"
#include "game/world/SafeZoneManager.h"
#include "ui/ingame/UI_ButtonCardBoard.h"
#include "PlayerFixture.h"

namespace {

using engine::Vector3;

// A closet standing 1 m in front of a hiding player.
class PlayerClosetTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        engine::GameObject* go = engine::GameObject::Create("Closet");
        go->transform()->SetPosition({0, 0, 1.5f});
        auto* trigger = go->AddComponent<engine::BoxCollider>();
        trigger->IsTrigger = true;
        // Around the closet at z = 1.5 this spans z from 0.7 to 2.3, so a player at the origin
        // stands before it and not in it.
        trigger->Size = {1.6f, 2.2f, 1.6f};
        trigger->Center = {0, 1.1f, 0};
        closet = go->AddComponent<Closet>();
        // The positions are local to the closet: OutPoint at -2.5 comes to world z = 1.5 - 2.5 =
        // -1, outside the trigger.
        auto child = [go](const char* name, Vector3 at) {
            engine::GameObject* c = engine::GameObject::Create(name);
            c->transform()->SetParent(go->transform(), false);
            c->transform()->SetLocalPosition(at);
            return c->transform();
        };
        closet->DoorLeft = child("DoorLeft", {-0.5f, 1, -0.8f});
        closet->DoorRight = child("DoorRight", {0.5f, 1, -0.8f});
        closet->InPoint = child("InPoint", {0, 0, 0});
        closet->OutPoint = child("OutPoint", {0, 0, -2.5f});
        // Spawned last, when the closet has its doors and points. The extra frames let the player
        // find it.
        player = SpawnPlayer("Baby");
        actions = player->CharacterCloset.Get();
        Step(2);
    }

    Closet* closet = nullptr;
    P_Controller* player = nullptr;
    P_Closet* actions = nullptr;
};

TEST_F(PlayerClosetTest, HidesInsideAndComesOutAgain) {
    ASSERT_EQ(actions->CurrentCloset(), closet) << "found within Radius";
    actions->OnInHideCloset();
    EXPECT_TRUE(actions->IsInCloset());
    StepSeconds(0.7);
    EXPECT_LT(engine::Vec::Distance(player->transform()->Position(), closet->InPoint->Position()), 0.1f);
    EXPECT_TRUE(closet->IsExistTargetInCloset());

    actions->OnOutCloset();
    StepSeconds(0.4);
    actions->OnOutCloset();  // pressed twice: the 0.6 s run from the second press
    // This is 0.9 s after the first press but only 0.5 s after the second, so the player is still
    // inside. Another 0.2 s makes it 0.7 s, past the 0.6 s.
    StepSeconds(0.5);
    EXPECT_TRUE(actions->IsInCloset());
    StepSeconds(0.2);
    EXPECT_FALSE(actions->IsInCloset());
    EXPECT_LT(engine::Vec::Distance(player->transform()->Position(), closet->OutPoint->Position()), 0.2f);
    EXPECT_FALSE(closet->IsExistTargetInCloset());
}

TEST_F(PlayerClosetTest, ASeekerWalkingInPutsThePlayerOut) {
    actions->OnInHideCloset();
    StepSeconds(0.7);
    engine::GameObject* seeker = engine::GameObject::Create("Seeker");
    seeker->SetTag("AIAdult");
    // Starts 4 m to the side, while the trigger reaches only 0.8 m, to show that a seeker
    // somewhere near does not end the hiding. Moving it to x = 0.3 puts it inside.
    seeker->transform()->SetPosition({4, 0, 1.5f});
    seeker->AddComponent<engine::SphereCollider>()->Center = {0, 1, 0};
    Step();
    EXPECT_TRUE(actions->IsInCloset());
    seeker->transform()->SetPosition({0.3f, 0, 1.5f});
    StepSeconds(1.0);
    EXPECT_FALSE(actions->IsInCloset());
    EXPECT_LT(engine::Vec::Distance(player->transform()->Position(), closet->OutPoint->Position()), 0.2f);
}

TEST_F(PlayerClosetTest, WithNoClosetNearNothingHappensAndASeekerOnlyOpensIt) {
    // Far from the closet on both axes, so the request to hide has nothing to act on and must
    // leave the state alone.
    player->transform()->SetPosition({15, 0, 15});
    Step(2);
    EXPECT_EQ(actions->CurrentCloset(), nullptr);
    actions->OnInHideCloset();
    EXPECT_FALSE(actions->IsInCloset());

    player->transform()->SetPosition({0, 0, 0});
    // The same character now acts as a seeker: it may use the closet but must not be counted as
    // someone hiding in it.
    actions->IsAdult = true;
    Step(2);
    actions->TargetClosetOut();
    EXPECT_FALSE(closet->IsExistTargetInCloset());
    EXPECT_FALSE(actions->IsInCloset());
}

// The cardboard cycle: the button's routine and the body's change.
class CardboardCycleTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        zone = engine::GameObject::Create("SafeZone");
        // Starts inactive, so that finding it active later shows that the disguise switched it on.
        zone->SetActive(false);
        SafeZoneManager::Instance()->SafeZoneList = {zone};
        button = engine::GameObject::Create("CardBoardButton")->AddComponent<UI_ButtonCardBoard>();
        // The times in the tests follow from this: 35 % of 10 s is 3.5 s in the box, and the
        // button is locked for the full 10 s.
        button->TimeCycle = 10;
        player = SpawnPlayer("Baby");
    }
    engine::GameObject* zone = nullptr;
    UI_ButtonCardBoard* button = nullptr;
    P_Controller* player = nullptr;
};

TEST_F(CardboardCycleTest, ThreeAndAHalfSecondsInTheBoxTenSecondsLocked) {
    Tap(engine::KeyCode::F);
    P_Body* body = player->CharacterBody.Get();
    EXPECT_TRUE(body->IsChangeBody());
    EXPECT_TRUE(zone->ActiveSelf());
    EXPECT_EQ(Walker(player)->MaxSpeed, player->CardboardSpeed);
    // Set by hand, so that the end of the disguise can be seen to clear it again.
    player->InSafeZone(true);
    StepSeconds(1.0);
    Tap(engine::KeyCode::F);  // locked
    EXPECT_TRUE(body->IsChangeBody());
    // About 3.3 s after the first tap, just short of 3.5 s; the next 0.3 s go past it. The locked
    // tap in between must neither end nor lengthen the disguise.
    StepSeconds(2.3);
    EXPECT_TRUE(body->IsChangeBody());
    StepSeconds(0.3);
    EXPECT_FALSE(body->IsChangeBody()) << "back after 35 % of the cycle";
    EXPECT_FALSE(zone->ActiveSelf());
    EXPECT_FALSE(player->IsInSafeZone());
    EXPECT_EQ(Walker(player)->MaxSpeed, player->CurrentSpeed);
    StepSeconds(6.0);
    Tap(engine::KeyCode::F);
    EXPECT_FALSE(body->IsChangeBody()) << "still locked at 9.7 s";
    StepSeconds(0.5);
    Tap(engine::KeyCode::F);
    EXPECT_TRUE(body->IsChangeBody()) << "free again after the whole cycle";
}

TEST_F(CardboardCycleTest, DyingInTheBoxResetsTheButton) {
    engine::GameObject::Create("Callbacks")->AddComponent<P_Callback>();
    Step();
    Tap(engine::KeyCode::F);
    StepSeconds(1.0);
    // No frame is stepped before the checks, so body, button and zone must all be back by the time
    // Death returns.
    player->Death();
    EXPECT_FALSE(player->CharacterBody->IsChangeBody());
    EXPECT_FALSE(button->IsCardBoard);
    EXPECT_FALSE(zone->ActiveSelf());
    player->Reborn();
    // Only about one second of the 10 s lock has passed, so this tap works only if the death
    // lifted the lock.
    Tap(engine::KeyCode::F);
    EXPECT_TRUE(player->CharacterBody->IsChangeBody()) << "can disguise again at once";
}

// Carrying: a delivery with nothing carried does nothing.
using PlayerCarryTest = PlayerFixture;

TEST_F(PlayerCarryTest, TouchingTheDeliveryPointEmptyHandedDoesNothing) {
    P_Controller* p = SpawnPlayer("Thief");
    P_Catch* carry = p->CharacterCatchItem.Get();
    std::vector<GameEnum::CatchType> calls;
    // Records what the event reports, so an empty list shows that it did not fire.
    carry->CatchCallback.AddListener([&](GameEnum::CatchType t) { calls.push_back(t); });
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->SetTag("TargetMission");
    target->transform()->SetPosition({0, 1, 3});
    auto* t = target->AddComponent<engine::SphereCollider>();
    t->IsTrigger = true;
    // The sphere reaches from z = 2 to z = 4, in the way of a character walking along +z with W
    // held.
    t->Radius = 1;
    engine::Input::SetKey(engine::KeyCode::W, true);
    StepSeconds(1.0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(carry->CarriedCount(), 0);
}

}  // namespace
