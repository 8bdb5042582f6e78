/*
 * Plays the interactive objects of a match level against tagged colliders and a real player:
 * items, magnet, delivery point, closet, safe zones, door and trap. A test usually loads a level,
 * moves a character onto an object by setting its position, steps a few frames and then reads the
 * object's state. The steps matter, since contact is only noticed while the simulation runs. The
 * closet tests share a fixture that finds the level's closet and compares the angles of its two
 * doors.
 */
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "game/player/P_Closet.h"
#include "game/world/Closet.h"
#include "game/world/Door.h"
#include "game/world/ItemBase.h"
#include "game/world/MagnetComponent.h"
#include "game/world/MissionTarget.h"
#include "game/world/SafeZone.h"
#include "game/world/SafeZoneManager.h"
#include "game/world/Trap.h"
#include "match/MatchFixture.h"
#include "ui/hud/UI_PanelCollectItem.h"

using engine::GameObject;
using engine::Vector3;

namespace {
// Every toucher has the same body, so a difference in outcome can only come from the tag. The
// sphere of radius 0.4 around height 0.5 spans 0.1 to 0.9 above the object's position. It starts
// 30 m away so that its creation sets nothing off; the test moves it into place.
GameObject* Toucher(const char* tag) {
    GameObject* go = GameObject::Create(std::string("Toucher_") + tag);
    go->SetTag(tag);
    auto* col = go->AddComponent<engine::SphereCollider>();
    col->Radius = 0.4f;
    col->Center = {0, 0.5f, 0};
    go->transform()->SetPosition({0, 0, -30});  // outside the house
    return go;
}

// Folds an angle read as 0 to 360 into -180 to 180, so that it can be compared across zero: 330
// becomes -30, 210 becomes -150 and 90 stays.
float Yaw(const engine::Ref<engine::Transform>& leaf) {
    float y = leaf->LocalEulerAngles().y;
    return y > 180.f ? y - 360.f : y;
}
}  // namespace

class WorldObjectsTest : public MatchFixture {
protected:
    // Steps until the object is near `at` (0.05), or gives up after `frames`.
    static bool StepUntilAt(engine::Transform* t, const Vector3& at, int frames) {
        // The check comes before the step, so an object that is already there costs no frame.
        for (int i = 0; i < frames; ++i) {
            if (engine::Vec::Distance(t->Position(), at) < 0.05f) return true;
            Step();
        }
        // The loop ends on a step, so without this last look an arrival on the final frame would
        // be missed.
        return engine::Vec::Distance(t->Position(), at) < 0.05f;
    }
};

TEST_F(WorldObjectsTest, ItemsArePickedUpByPlayerAndWanderersOnly) {
    LoadMatch(35);  // collect blocks as Dad
    Mission* mission = StartRow(Row(35));
    const auto& items = mission->GetItemList();
    ASSERT_EQ(items.size(), 5u);
    int catches = 0;
    for (auto& i : items) i->ItemCatchCallback.AddListener([&catches] { ++catches; });

    // Hiders and seekers walk through items without taking them.
    for (const char* tag : {"AIBaby", "AIAdult", "Untagged"}) {
        GameObject* other = Toucher(tag);
        other->transform()->SetPosition(items[0]->transform()->Position());
        Step(3);
        EXPECT_FALSE(items[0]->IsComplete()) << tag;
        // Removed before the next tag is tried, so that just one collider stands on the item at a
        // time.
        engine::Destroy(other);
    }
    GameObject* player = Toucher("Player");
    GameObject* wanderer = Toucher("AI");
    for (size_t k = 0; k < items.size(); ++k) {
        // Both collectors take turns: the player gets items 0, 2 and 4, the wanderer 1 and 3.
        GameObject* who = k % 2 ? wanderer : player;
        who->transform()->SetPosition(items[k]->transform()->Position());
        Step(3);
        EXPECT_TRUE(items[k]->IsComplete()) << k;
        EXPECT_FALSE(items[k]->gameObject()->ActiveSelf()) << k;
        EXPECT_EQ(catches, static_cast<int>(k) + 1);
        // Back outside before the next round, so that the callback count can rise by exactly one
        // per item.
        who->transform()->SetPosition({0, 0, -30});
        Step(2);
    }
    // Every pick-up counted on the panel: the fifth wins the match.
    EXPECT_TRUE(mission->IsWin());
    // Winning also halts the adult bots.
    for (auto& a : mission->GetBotAdultList()) EXPECT_TRUE(a->IsStop());
}

TEST_F(WorldObjectsTest, MagnetisedItemFliesToThePlayerAndIsPickedUp) {
    LoadMatch(35);
    P_Controller* player = MakePlayer({-8, 0, 5});
    Mission* mission = StartRow(Row(35));
    ItemBase* item = mission->GetItemList().at(0).Get();
    auto* magnet = item->GetComponent<MagnetComponent>();
    ASSERT_NE(magnet, nullptr);
    EXPECT_FLOAT_EQ(magnet->SpeedFly, 15.f);
    // Both points are read before the pull starts, as the item moves from the next step on.
    const Vector3 start = item->transform()->Position();
    const Vector3 target = player->TargetPoint->Position();
    magnet->SetIsMagnet(true);
    Step(1);
    const float flown = engine::Vec::Distance(start, item->transform()->Position());
    // One frame at 15 m/s covers 15 / 60 = 0.25 m. An item that starts within 0.5 m is left out of
    // the check, because its flight could end early.
    if (engine::Vec::Distance(start, target) > 0.5f) {
        EXPECT_NEAR(flown, 15.f / 60.f, 1e-3f);
    }
    // Four seconds at 15 m/s are enough for 60 m, so the item arrives wherever the level put it.
    Step(240);
    EXPECT_TRUE(item->IsComplete());
    // The pick-up does not clear the magnet flag.
    EXPECT_TRUE(magnet->IsMagnet());
}

TEST_F(WorldObjectsTest, MagnetLandsExactlyOnANearPoint) {
    GameObject* go = GameObject::Create("Item");
    auto* magnet = go->AddComponent<MagnetComponent>();
    P_Controller* player = MakePlayer({0, 0, 0});
    const Vector3 target = player->TargetPoint->Position();
    // The gap of 0.1 m is shorter than the 0.25 m that a frame covers at 15 m/s. The exact
    // comparison below fails if the last step overshoots instead of ending on the target.
    go->transform()->SetPosition(target + Vector3{0.1f, 0, 0});
    magnet->SetIsMagnet(true);
    Step(1);
    EXPECT_EQ(go->transform()->Position(), target);
}

TEST_F(WorldObjectsTest, DeliveryPointCountsAndSucceedsFromMaxItemOn) {
    LoadMatch(35);
    Mission* mission = StartRow(Row(35));
    MissionTarget* target = MissionTarget::Instance();
    ASSERT_TRUE(target->Tutorial);
    EXPECT_TRUE(target->Tutorial->ActiveSelf());
    int collected = 0, success = 0;
    target->CollectItemCallback.AddListener([&] { ++collected; });
    target->SuccessCallback.AddListener([&] { ++success; });
    std::vector<int> successAt;
    for (int k = 1; k <= 6; ++k) {
        // The same item goes in six times: the point counts calls, not different items.
        target->PutItem(mission->GetItemList().at(0).Get());
        // Notes k when this call raised the success count by one. For k = 1 to 4 the count stays 0
        // and nothing is noted; at 5 it is 1 against an empty list, at 6 it is 2 against one
        // entry. Two reports from one call would break the match and leave a gap in the list.
        if (success == static_cast<int>(successAt.size()) + 1) successAt.push_back(k);
    }
    EXPECT_EQ(target->IndexItem(), 6);
    EXPECT_EQ(collected, 6);
    // Success is reported again for the sixth item, so a listener has to cope with more than one
    // call.
    EXPECT_EQ(successAt, (std::vector<int>{5, 6}));
}

// Gives each test a freshly loaded level 4 and its closet. The pointer is borrowed from the scene
// and is valid only while that level is loaded.
class ClosetTest : public WorldObjectsTest {
protected:
    void SetUp() override {
        WorldObjectsTest::SetUp();
        LoadMatch(4);
        closet = engine::FindObjectOfType<Closet>();
        ASSERT_NE(closet, nullptr);
    }
    // Closed doors read 90 and 90. Open ones read -150, which is 210 folded by Yaw, and -30.
    void ExpectDoors(float left, float right) {
        EXPECT_NEAR(Yaw(closet->DoorLeft), left, 0.5f);
        EXPECT_NEAR(Yaw(closet->DoorRight), right, 0.5f);
    }
    Closet* closet = nullptr;
};

// The second look restarts the countdown. Looks come at 0 s and 1.5 s; at 3 s the doors are still
// open, although the first look alone would have closed them at 2 s, and at 4 s they are shut.
TEST_F(ClosetTest, LookingInsideTwiceClosesTwoSecondsAfterTheSecondLook) {
    ExpectDoors(90, 90);
    closet->OpenCloset();
    Step(30);
    ExpectDoors(210 - 360, -30);
    Step(60);  // 1.5 s
    closet->OpenCloset();
    Step(90);  // 1.5 s after the second look: still open
    ExpectDoors(210 - 360, -30);
    Step(60);  // 2.5 s: closed
    ExpectDoors(90, 90);
}

TEST_F(ClosetTest, HidingBotGoesInAndOut) {
    LevelConfig row = Row(4);
    Mission* mission = StartRow(row);
    BotBaby* bot = mission->GetBotBabyList().at(0).Get();
    closet->Inside(bot->gameObject());
    // The closet counts as occupied from the call on, before the bot has walked in.
    EXPECT_TRUE(closet->IsExistTargetInCloset());
    ASSERT_TRUE(StepUntilAt(bot->transform(), closet->InPoint->Position(), 120));
    // Half a second for the doors to close behind the bot.
    Step(30);
    ExpectDoors(90, 90);
    // A seeker walking in leaves a hiding bot alone.
    GameObject* seeker = Toucher("AIAdult");
    seeker->transform()->SetPosition(closet->OutPoint->Position());
    Step(5);
    EXPECT_TRUE(closet->IsExistTargetInCloset());
    closet->Outside(bot->gameObject());
    // Leaving works the same way: the closet is free at once, while the walk to the outer point is
    // still to come.
    EXPECT_FALSE(closet->IsExistTargetInCloset());
    EXPECT_TRUE(StepUntilAt(bot->transform(), closet->OutPoint->Position(), 120));
}

TEST_F(ClosetTest, SeekerWalkingInForcesTheHidingPlayerOut) {
    P_Controller* player = MakePlayer(closet->OutPoint->Position());
    auto* playerCloset = player->gameObject()->AddComponent<P_Closet>();
    // With all layers in the mask, finding the closet does not depend on the layer it lies on.
    playerCloset->Mask = engine::LayerMask::Everything;
    player->CharacterCloset.Reset(playerCloset);
    // The player's closet component needs frames to notice the closet it stands at, and this has
    // to happen before hiding is requested.
    Step(2);
    ASSERT_EQ(playerCloset->CurrentCloset(), closet);
    playerCloset->OnInHideCloset();
    ASSERT_TRUE(StepUntilAt(player->transform(), closet->InPoint->Position(), 120));
    Step(30);
    ExpectDoors(90, 90);

    GameObject* seeker = Toucher("AIAdult");
    seeker->transform()->SetPosition(closet->OutPoint->Position());
    // Eight frames are 0.133 s. By then the closet no longer counts as occupied, even before the
    // player's walk out is checked.
    Step(8);  // the 0.1 s opening swing
    EXPECT_FALSE(closet->IsExistTargetInCloset());
    ExpectDoors(210 - 360, -30);
    ASSERT_TRUE(StepUntilAt(player->transform(), closet->OutPoint->Position(), 120));
    Step(30);
    ExpectDoors(90, 90);
}

TEST_F(WorldObjectsTest, SafeZonesReportThePlayerOnlyWhileShown) {
    LoadMatch(8);
    P_Controller* player = MakePlayer({0, 0, -30});
    SafeZoneManager* zones = SafeZoneManager::Instance();
    ASSERT_FALSE(zones->SafeZoneList.empty());
    GameObject* zone = zones->SafeZoneList[0].Get();
    zones->Show();
    for (auto& z : zones->SafeZoneList) EXPECT_TRUE(z->ActiveSelf());
    GameObject* seeker = Toucher("AIAdult");
    // The flag belongs to the player, so a seeker standing in the zone must not set it.
    seeker->transform()->SetPosition(zone->transform()->Position());
    Step(3);
    EXPECT_FALSE(player->IsInSafeZone());
    player->transform()->SetPosition(zone->transform()->Position());
    Step(3);
    EXPECT_TRUE(player->IsInSafeZone());
    player->transform()->SetPosition({0, 0, -30});
    Step(3);
    EXPECT_FALSE(player->IsInSafeZone());
    // The player goes in again so that the zones are hidden around them, not after they have left.
    player->transform()->SetPosition(zone->transform()->Position());
    Step(3);
    zones->Hide();
    Step(3);
    for (auto& z : zones->SafeZoneList) EXPECT_FALSE(z->ActiveSelf());
    // Switching the zones off is not reported by them; the cardboard button clears the flag.
    EXPECT_TRUE(player->IsInSafeZone());
}

TEST_F(WorldObjectsTest, DoorOpensBySlidingOrVanishing) {
    LoadMatch(4);
    Door* door = engine::FindObjectOfType<Door>();
    ASSERT_NE(door, nullptr);
    ASSERT_EQ(door->gameObject()->Name(), "FrontDoor");
    EXPECT_EQ(door->Type, GameEnum::DoorType::Slide);
    const Vector3 before = door->transform()->LocalPosition();
    door->Open();
    Step(40);
    // Only the height changes, to a local y of 9.8. The 40 frames, 0.67 s, outlast the slide.
    EXPECT_NEAR(door->transform()->LocalPosition().y, 9.8f, 1e-3f);
    EXPECT_FLOAT_EQ(door->transform()->LocalPosition().x, before.x);
    EXPECT_FLOAT_EQ(door->transform()->LocalPosition().z, before.z);

    GameObject* hidden = GameObject::Create("HiddenDoor");
    auto* other = hidden->AddComponent<Door>();
    other->Type = GameEnum::DoorType::Hidden;
    const Vector3 at = hidden->transform()->LocalPosition();
    other->Open();
    // There is no step between opening and these checks: a hidden door is gone when the call
    // returns, and neither moves nor leaves a tween running.
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_FALSE(engine::Tweens::IsTweening(hidden->transform()));
    EXPECT_EQ(hidden->transform()->LocalPosition(), at);
}

TEST_F(WorldObjectsTest, TrapKillsThePlayerOnly) {
    LoadMatch(4);
    Mission* mission = StartRow(Row(4));
    (void)mission;
    Trap* trap = engine::FindObjectOfType<Trap>();
    ASSERT_NE(trap, nullptr);
    P_Controller* player = MakePlayer({0, 0, -30});
    GameObject* seeker = Toucher("AIAdult");
    // The trap has to ignore the seeker: the player waits far away and must still be alive after
    // it was touched.
    seeker->transform()->SetPosition(trap->transform()->Position());
    Step(3);
    EXPECT_FALSE(player->IsDeath());
    player->transform()->SetPosition(trap->transform()->Position());
    Step(3);
    EXPECT_TRUE(player->IsDeath());
}
