/*
 * Checks that the character templates are completely wired and that a spawned player shows the
 * right skin and box. The parameterised test loads each named template from the resources and
 * inspects its references, its seeker parts and its skin and box lists without spawning anything.
 * The looks tests instead run start-up code: one equips a skin and a box before spawning a player,
 * the other builds a box by hand and leaves the choice to its first frame.
 */
#include <set>

#include "engine/physics/CharacterController.h"
#include "data/BoxModels.h"
#include "data/SkinModels.h"
#include "game/player/Boxes.h"
#include "game/player/P_Attack.h"
#include "game/player/LocomotionAnimDriver.h"
#include "game/player/P_Animation.h"
#include "game/player/P_Body.h"
#include "game/player/P_Catch.h"
#include "game/player/P_Closet.h"
#include "game/player/P_GPS.h"
#include "game/player/P_Invisible.h"
#include "game/player/P_Magnet.h"
#include "game/player/P_Navigate.h"
#include "game/player/P_Skin.h"
#include "game/player/P_Speed.h"
#include "game/player/Skin.h"
#include "game/player/ThirdPersonCamera.h"
#include "PlayerFixture.h"

namespace {

struct TemplateCase {
    const char* Name;
    GameEnum::CharacterType Type;
    // Expected twice in the template: as IsAdult on the closet part and as the presence of a
    // P_Attack component.
    bool Seeks;
};

class PlayerTemplateTest : public PlayerFixture, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(PlayerTemplateTest, EveryPartIsWired) {
    const TemplateCase& c = GetParam();
    // The loaded template is inspected directly and no frame runs, so each reference must already
    // be set in the template itself.
    engine::GameObject* original = engine::Resources::Load(std::string("Characters/P_") + c.Name);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->Tag(), "Player");
    P_Controller* t = original->GetComponent<P_Controller>();
    // Has to be an assertion that ends the test, because the checks below go through this pointer.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->CharacterType, c.Type);
    EXPECT_NE(original->GetComponent<engine::CharacterController>(), nullptr);
    EXPECT_TRUE(t->CameraPlayer && t->Character && t->CharacterMovement && t->CharacterCamera);
    EXPECT_TRUE(t->CharacterBody && t->CharacterCatchItem && t->CharacterNavigateItem && t->CharacterAnimation);
    EXPECT_TRUE(t->CharacterBoosterMagnet && t->CharacterBoosterSpeed && t->CharacterBoosterInvisible && t->CharacterBoosterGPS);
    EXPECT_TRUE(t->CharacterCloset && t->CharacterAnimDriver && t->ShieldReborn && t->EffectReborn);
    EXPECT_TRUE(t->Name && t->ChatBubble && t->TargetPoint && t->CameraWin);
    EXPECT_FALSE(t->ShieldReborn->ActiveSelf());
    EXPECT_EQ(t->CharacterCloset->IsAdult, c.Seeks);
    EXPECT_EQ(original->GetComponent<P_Attack>() != nullptr, c.Seeks);

    P_Skin* skins = original->GetComponent<P_Skin>();
    ASSERT_NE(skins, nullptr);
    // The set drops duplicates, so 15 distinct integers with smallest 1 and largest 15 mean that
    // each id from 1 to 15 occurs and no other does.
    std::set<int> ids;
    for (auto& s : skins->SkinList) ids.insert(s->Id);
    EXPECT_EQ(ids.size(), 15u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 15);
    Boxes* boxes = t->CharacterBody->CardBoard->GetComponent<Boxes>();
    ASSERT_NE(boxes, nullptr);
    EXPECT_TRUE(boxes->IsMine);
    EXPECT_EQ(boxes->BoxList.size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(Characters, PlayerTemplateTest,
                         ::testing::Values(TemplateCase{"Baby", GameEnum::CharacterType::Baby, false},
                                           TemplateCase{"Clown", GameEnum::CharacterType::Clown, true},
                                           TemplateCase{"Dad", GameEnum::CharacterType::Dad, true},
                                           TemplateCase{"Mom", GameEnum::CharacterType::Mom, true},
                                           TemplateCase{"Uncle", GameEnum::CharacterType::Uncle, true},
                                           TemplateCase{"Police", GameEnum::CharacterType::Police, true},
                                           TemplateCase{"Thief", GameEnum::CharacterType::Thief, true},
                                           TemplateCase{"Grimace", GameEnum::CharacterType::Grimace, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

using PlayerLooksTest = PlayerFixture;

TEST_F(PlayerLooksTest, StartsWithTheEquippedSkinAndBoxAndTheBoxPutAway) {
    // Both choices are made before the spawn, because the player is expected to come up already
    // wearing them.
    SkinModels::Equip(4);
    BoxModels::Equip(3);
    P_Controller* p = SpawnPlayer("Mom");
    P_Skin* skins = p->gameObject()->GetComponent<P_Skin>();
    for (auto& s : skins->SkinList) EXPECT_EQ(s->gameObject()->ActiveSelf(), s->Id == 4) << s->Id;
    engine::GameObject* cardBoard = p->CharacterBody->CardBoard.Get();
    EXPECT_FALSE(cardBoard->ActiveSelf()) << "the box waits for the disguise";
    Boxes* boxes = cardBoard->GetComponent<Boxes>();
    // Boxes are matched by their place in the list, counted from 0, while skins are matched by
    // their Id, which starts at 1. Equipping box 3 therefore shows the fourth entry.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(boxes->BoxList[i]->ActiveSelf(), i == 3) << i;

    // No skin carries id 0, so this hides the equipped one and leaves the character without a
    // skin.
    skins->SetSkin(0);
    for (auto& s : skins->SkinList) EXPECT_FALSE(s->gameObject()->ActiveSelf()) << s->Id;
    skins->SetSkin(99);
    for (auto& s : skins->SkinList) EXPECT_FALSE(s->gameObject()->ActiveSelf()) << "no skin has id 99";
}

TEST_F(PlayerLooksTest, ABotBoxPicksARandomLook) {
    engine::GameObject* root = engine::GameObject::Create("BotBox");
    Boxes* boxes = root->AddComponent<Boxes>();
    // The list is filled before the first frame, so that the looks are there when the box picks
    // one. IsMine is not set here, unlike in the player's box.
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* look = engine::GameObject::Create("Box_" + std::to_string(i));
        look->transform()->SetParent(root->transform());
        boxes->BoxList.emplace_back(look);
    }
    Step();
    int shown = 0;
    // Counts each look's own flag, since the root ends up inactive and ActiveInHierarchy would be
    // false for all of them. The pick is random, so only the number shown can be checked.
    for (auto& b : boxes->BoxList) shown += b->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(root->ActiveSelf());
}

}  // namespace
