/*
 * Drives the skin and box shop through its popup and checks what the player sees against what the
 * models hold. The fixture builds a home screen, opens the popup on the skin tab and keeps
 * pointers to both tab contents; the tests then set balances or ownership, tap slots and buttons,
 * and read the widgets, the preview figure and the reward and claim-cost popups. The parameterised
 * suites run one flow on either tab, picking widgets and models by a flag in the case. State is
 * put in place before the tap or tab switch that has to react to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "HomeFixture.h"
#include "support/EarlyClose.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/TabManager.h"
#include "game/player/P_Skin.h"
#include "game/player/Skin.h"
#include "ui/scenes/MenuScene.h"
#include "ui/shop/BoxSlot.h"
#include "ui/shop/PopupSkin.h"
#include "ui/shop/ShopPreview.h"
#include "ui/shop/SkinSlot.h"
#include "ui/shop/TabContent_Box.h"
#include "ui/shop/TabContent_Skin.h"

namespace {

using Item = GameEnum::ItemType;

// The shop as the game ships it, opened over a home screen with a camera.
class ShopTest : public HomeFixture {
protected:
    // The order counts. The home widget joins MenuScene's list before the shop is shown, because
    // showing the shop is what hides it, and the tab contents are looked up only after the frames
    // in which the tab bar starts. The camera exists before the popup since the preview is placed
    // at a distance from it.
    void SetUp() override {
        HomeFixture::SetUp();
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({0, 14, -22});
        camera->transform()->SetEulerAngles({30, 0, 0});
        camera->AddComponent<engine::Camera>();
        SpawnSharedPopups();
        Home = engine::GameObject::Create("HomeButtons");
        engine::GameObject::Create("MenuScene")->AddComponent<MenuScene>()->PopupShowHideList.emplace_back(Home);
        ASSERT_NE(Spawn("UI/PopupSkin"), nullptr);
        Shop = PopupSkin::Instance();
        Step();
        Shop->Show();
        Step(2);  // the tab bar starts and opens the skin tab
        Skins = Find<TabContent_Skin>();
        Boxes = Find<TabContent_Box>();
        ASSERT_NE(Skins, nullptr);
        ASSERT_NE(Boxes, nullptr);
    }

    template <typename T>
    T* Find() const {
        // The true argument takes inactive children into the search as well, so the contents of a
        // tab that is not open can be found too.
        return Shop->gameObject()->GetComponentInChildren<T>(true);
    }
    // Index 1 is the box tab and 0 the skin tab. The step gives the tab a frame to open before a
    // test taps its slots.
    void OpenBoxTab() {
        Find<TabManager>()->ActiveTab(1);
        Step();
    }
    bool Locked(SkinSlot* slot) const { return Active(slot->IconLock); }
    bool Marked(SkinSlot* slot) const { return Active(slot->IconEquip); }
    // The skin the preview figure wears (0: none).
    int WornSkin() const {
        // The scan doesn't stop at the first hit, so with several figures active the last one's Id
        // would win. With none active the result stays 0, which is also the id of the skin that
        // has no figure.
        int worn = 0;
        for (const auto& skin : Skins->Skin->SkinList)
            if (skin && skin->gameObject()->ActiveSelf()) worn = skin->Id;
        return worn;
    }

    engine::GameObject* Home = nullptr;  // a home widget the shop hides while open
    PopupSkin* Shop = nullptr;
    TabContent_Skin* Skins = nullptr;
    TabContent_Box* Boxes = nullptr;
};

TEST_F(ShopTest, FreshInstallShowsSkinZeroEquippedTheRestLockedAndNothingSelected) {
    // Ids run from 0 to 15, which makes 16 slots, while the figure's list below has 15 entries
    // because skin 0 means wearing none. An id past the end, such as 16, gives a null slot.
    ASSERT_EQ(Skins->Skins.size(), 16u);
    EXPECT_TRUE(Marked(Skins->GetSkinSlot(0)));
    EXPECT_FALSE(Locked(Skins->GetSkinSlot(0)));
    for (int id = 1; id <= 15; ++id) {
        SkinSlot* slot = Skins->GetSkinSlot(id);
        ASSERT_NE(slot, nullptr) << id;
        EXPECT_TRUE(Locked(slot)) << id;
        EXPECT_FALSE(Marked(slot)) << id;
        EXPECT_EQ(slot->SkinIcon->Sprite, "s_" + std::to_string(id));
        EXPECT_EQ(slot->Frame->Sprite, "slot_frame");
    }
    // With no slot selected, none of the three action widgets shows: which one appears depends on
    // whether the selected item is unowned, owned or equipped.
    EXPECT_EQ(Skins->CurrentSlot(), nullptr);
    EXPECT_FALSE(Active(Skins->BuyPanel));
    EXPECT_FALSE(Active(Skins->ButtonEquip));
    EXPECT_FALSE(Active(Skins->ButtonEquipped));
    // The figure carries the character's real skins and wears none (skin 0).
    EXPECT_EQ(Skins->Skin->SkinList.size(), 15u);
    EXPECT_EQ(WornSkin(), 0);
    EXPECT_EQ(Skins->GetSkinSlot(16), nullptr);
}

TEST_F(ShopTest, SelectingALockedSkinShowsItsPriceAndVideosAndPreviewsIt) {
    // The view is recorded straight in the model, not through the tab, so Init runs again to bring
    // the slots in line. One view of the two needed then reads as 1/2.
    SkinModels::WatchAds(9);
    Skins->Init();
    Tap(Skins->GetSkinSlot(9));
    EXPECT_EQ(Skins->CurrentSlot(), Skins->GetSkinSlot(9));
    EXPECT_TRUE(Active(Skins->BuyPanel));
    EXPECT_EQ(TextOf(Skins->TxtCost), "5");
    EXPECT_EQ(TextOf(Skins->TxtWatchAds), "1/2");
    EXPECT_EQ(WornSkin(), 9);
    EXPECT_EQ(Skins->GetSkinSlot(9)->Frame->Sprite, "slot_frame_selected");

    Tap(Skins->GetSkinSlot(3));  // the selection moves; no owner entry yet
    EXPECT_EQ(TextOf(Skins->TxtWatchAds), "0/2");
    EXPECT_EQ(Skins->GetSkinSlot(9)->Frame->Sprite, "slot_frame");
    EXPECT_EQ(Skins->GetSkinSlot(3)->Frame->Sprite, "slot_frame_selected");
    EXPECT_EQ(WornSkin(), 3);
}

// Buying with currency: enough pays and owns, too little opens the claim-cost popup and spends nothing.
struct BuyCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits or underscores.
    const char* Name;
    bool BoxTab;
    int Id;
    // Funds in the tab's own currency: gold for boxes, diamonds for skins.
    int Balance;
    bool Bought;
    int BalanceAfter;
};

class ShopBuyTest : public ShopTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(ShopBuyTest, BuyingPaysOrAsksForCurrency) {
    const BuyCase c = GetParam();
    // The currency the tab doesn't use is set to 0, so it can't pay for a purchase by mistake.
    SetDiamonds(c.BoxTab ? 0 : c.Balance);
    SetGold(c.BoxTab ? c.Balance : 0);
    if (c.BoxTab) OpenBoxTab();
    // These lambdas read the models afresh at each call, so the same checks serve right after the
    // tap and again after StartGame.
    auto balance = [&] { return c.BoxTab ? GameModels::GetData().Gold : GameModels::GetData().Diamond; };
    auto owned = [&] { return c.BoxTab ? BoxModels::IsBuy(c.Id) : SkinModels::IsBuy(c.Id); };
    auto equipped = [&] { return c.BoxTab ? BoxModels::GetData().EquipId : SkinModels::GetData().EquipId; };
    if (c.BoxTab) {
        Tap(Boxes->GetBoxSlot(c.Id));
        Tap(Boxes->ButtonBuy);
    } else {
        Tap(Skins->GetSkinSlot(c.Id));
        Tap(Skins->ButtonBuy);
    }
    EXPECT_EQ(balance(), c.BalanceAfter);
    EXPECT_EQ(owned(), c.Bought);
    EXPECT_EQ(ClaimCostShown(), !c.Bought);
    EXPECT_EQ(RewardShown(), c.Bought);
    // A refused purchase names the currency that ran short and leaves item 0 equipped. The case
    // ends here because the checks below describe a completed purchase.
    if (!c.Bought) {
        EXPECT_EQ(PopupClaimCost::Instance()->ItemType(), c.BoxTab ? Item::Gold : Item::Diamond);
        EXPECT_EQ(equipped(), 0);
        return;
    }
    EXPECT_EQ(equipped(), c.Id);
    // Both arms name members of one type, so the reference binds to the widget handle itself and
    // not to a temporary.
    auto& buyPanel = c.BoxTab ? Boxes->BuyPanel : Skins->BuyPanel;
    auto& equippedMark = c.BoxTab ? Boxes->ButtonEquipped : Skins->ButtonEquipped;
    EXPECT_FALSE(Active(buyPanel));
    EXPECT_TRUE(Active(equippedMark));
    EXPECT_EQ(RewardSprites(), std::vector<std::string>{(c.BoxTab ? "box_" : "s_") + std::to_string(c.Id)});
    if (!c.BoxTab) {
        EXPECT_TRUE(Marked(Skins->GetSkinSlot(c.Id)));
        EXPECT_FALSE(Marked(Skins->GetSkinSlot(0)));
        EXPECT_EQ(WornSkin(), c.Id);
    }
    // The stored record agrees.
    StartGame();
    EXPECT_EQ(owned(), true);
    EXPECT_EQ(balance(), c.BalanceAfter);
}

// The cases sit around the two prices, 5 diamonds for a skin and 2000 gold for a box. 12 diamonds
// leave 7, exactly 5 leave 0, and 2500 gold leave 500. 1999 gold is one short, so the balance
// stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Prices, ShopBuyTest,
    ::testing::Values(BuyCase{"Skin4With3Diamonds", false, 4, 3, false, 3},
                      BuyCase{"Skin4With12Diamonds", false, 4, 12, true, 7},
                      BuyCase{"Skin4WithExactly5", false, 4, 5, true, 0},
                      BuyCase{"Box3With1999Gold", true, 3, 1999, false, 1999},
                      BuyCase{"Box3With2500Gold", true, 3, 2500, true, 500}),
    [](const auto& info) { return std::string(info.param.Name); });

// Two videos unlock an item on either tab; each video gives a diamond; unlocking does not equip.
struct VideoCase {
    const char* Name;
    bool BoxTab;
    int Id;
};

class ShopVideoTest : public ShopTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(ShopVideoTest, TwoVideosUnlockWithoutEquipping) {
    const VideoCase c = GetParam();
    // Starting from 0 makes the diamond count equal to the number of videos that paid.
    SetDiamonds(0);
    if (c.BoxTab) OpenBoxTab();
    auto& watchText = c.BoxTab ? Boxes->TxtWatchAds : Skins->TxtWatchAds;
    auto& watchButton = c.BoxTab ? Boxes->ButtonWatch : Skins->ButtonWatch;
    auto owned = [&] { return c.BoxTab ? BoxModels::IsBuy(c.Id) : SkinModels::IsBuy(c.Id); };
    if (c.BoxTab)
        Tap(Boxes->GetBoxSlot(c.Id));
    else
        Tap(Skins->GetSkinSlot(c.Id));

    Tap(watchButton);
    WatchVideo();
    EXPECT_EQ(TextOf(watchText), "1/2");
    EXPECT_EQ(GameModels::GetData().Diamond, 1);
    EXPECT_FALSE(owned());
    EXPECT_FALSE(RewardShown());

    // The second video completes the count. It pays its diamond like the first, for 2 in all, and
    // the item becomes owned while EquipId stays 0, so the tab offers the equip button in place of
    // the buy panel.
    Tap(watchButton);
    WatchVideo();
    EXPECT_TRUE(owned());
    EXPECT_EQ(GameModels::GetData().Diamond, 2);
    EXPECT_TRUE(RewardShown());
    EXPECT_EQ(RewardSprites(), std::vector<std::string>{(c.BoxTab ? "box_" : "s_") + std::to_string(c.Id)});
    EXPECT_EQ(c.BoxTab ? BoxModels::GetData().EquipId : SkinModels::GetData().EquipId, 0);
    EXPECT_TRUE(Active(c.BoxTab ? Boxes->ButtonEquip : Skins->ButtonEquip));
    EXPECT_FALSE(Active(c.BoxTab ? Boxes->BuyPanel : Skins->BuyPanel));
}

TEST_P(ShopVideoTest, AVideoClosedEarlyCountsNothingAndTheButtonStillWorks) {
    const VideoCase c = GetParam();
    SetDiamonds(0);
    if (c.BoxTab) OpenBoxTab();
    auto& watchText = c.BoxTab ? Boxes->TxtWatchAds : Skins->TxtWatchAds;
    auto& watchButton = c.BoxTab ? Boxes->ButtonWatch : Skins->ButtonWatch;
    if (c.BoxTab)
        Tap(Boxes->GetBoxSlot(c.Id));
    else
        Tap(Skins->GetSkinSlot(c.Id));

    LetAdsCloseEarly();
    Tap(watchButton);
    // Fatal on purpose: if no ad had come up, the unchanged counters below would prove nothing.
    // The extra frames leave time for a late reward to show itself.
    ASSERT_TRUE(CloseAdEarly());
    Step(5);
    EXPECT_EQ(TextOf(watchText), "0/2");
    EXPECT_EQ(GameModels::GetData().Diamond, 0);
    EXPECT_FALSE(c.BoxTab ? BoxModels::IsBuy(c.Id) : SkinModels::IsBuy(c.Id));
    EXPECT_FALSE(RewardShown());

    LetAdsCloseEarly(0);  // the next one is watched through
    Tap(watchButton);
    WatchVideo();
    EXPECT_EQ(TextOf(watchText), "1/2");
    EXPECT_EQ(GameModels::GetData().Diamond, 1);
}

INSTANTIATE_TEST_SUITE_P(Unlocks, ShopVideoTest,
                         ::testing::Values(VideoCase{"Box2", true, 2}, VideoCase{"Skin7", false, 7}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ShopTest, AVideoThatDoesNotFillChangesNothing) {
    Ads.Fill = 0;
    // The changed fill setting is handed to the SDK again, before the tap that asks for a video.
    // No owner entry may appear for skin 5, not even one with zero views.
    engine::sdk::Sdk::ResetForTests(Ads);
    SetDiamonds(0);
    Tap(Skins->GetSkinSlot(5));
    Tap(Skins->ButtonWatch);
    WatchVideo();
    EXPECT_EQ(TextOf(Skins->TxtWatchAds), "0/2");
    EXPECT_EQ(SkinModels::GetOwner(5), nullptr);
    EXPECT_EQ(GameModels::GetData().Diamond, 0);
}

TEST_F(ShopTest, EquippingAnOwnedBoxMovesTheMarkAndThePreview) {
    BoxModels::Buy(4);
    // Box 0 is equipped explicitly so that box 4 is owned but not worn, the one state in which the
    // equip button shows.
    BoxModels::Equip(0);
    OpenBoxTab();
    Tap(Boxes->GetBoxSlot(4));
    EXPECT_TRUE(Active(Boxes->ButtonEquip));
    EXPECT_TRUE(Active(Boxes->BoxShowList[4]));
    EXPECT_FALSE(Active(Boxes->BoxShowList[0]));
    Tap(Boxes->ButtonEquip);
    EXPECT_EQ(BoxModels::GetData().EquipId, 4);
    EXPECT_TRUE(Active(Boxes->ButtonEquipped));
    EXPECT_FALSE(Active(Boxes->ButtonEquip));
    EXPECT_TRUE(Active(Boxes->GetBoxSlot(4)->IconEquip));
    EXPECT_FALSE(Active(Boxes->GetBoxSlot(0)->IconEquip));
    // Counting the whole list catches a preview box left on beside the new one, which checking
    // boxes 0 and 4 alone would miss.
    int shown = 0;
    for (const auto& box : Boxes->BoxShowList) shown += Active(box) ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

TEST_F(ShopTest, ReopeningATabClearsTheSelectionAndPreviewsTheEquippedItem) {
    // Buying through the model also equips, so 6 is the skin the preview must return to after skin
    // 2 was only tried on.
    SkinModels::Buy(6);
    Tap(Skins->GetSkinSlot(2));
    EXPECT_EQ(WornSkin(), 2);
    OpenBoxTab();
    Find<TabManager>()->ActiveTab(0);
    Step();
    EXPECT_EQ(Skins->CurrentSlot(), nullptr);
    EXPECT_FALSE(Active(Skins->BuyPanel));
    EXPECT_EQ(WornSkin(), 6);
    EXPECT_EQ(Skins->GetSkinSlot(2)->Frame->Sprite, "slot_frame");
}

TEST_F(ShopTest, ButtonsWithoutASelectionDoNothing) {
    // 50 diamonds would cover a skin at 5, and a counted video would add 1, so an unchanged 50
    // rules out both. The single owner entry is the one a fresh install starts with.
    SetDiamonds(50);
    Tap(Skins->ButtonBuy);
    Skins->OnClickEquip();
    Skins->OnClickWatch();
    WatchVideo();
    EXPECT_EQ(GameModels::GetData().Diamond, 50);
    EXPECT_EQ(SkinModels::GetData().Owners.size(), 1u);
    EXPECT_FALSE(RewardShown());
}

TEST_F(ShopTest, BuyingAnOwnedSkinAgainChargesNothing) {
    SetDiamonds(20);
    Tap(Skins->GetSkinSlot(8));
    Tap(Skins->ButtonBuy);
    // Calls the handler directly, as the buy panel is hidden once the skin is owned. One charge
    // takes 20 to 15; a second would leave 10.
    Skins->OnClickBuy();  // a stale second tap
    EXPECT_EQ(GameModels::GetData().Diamond, 15);
}

TEST_F(ShopTest, ThePreviewStandsWhereItsFrameIsOnScreen) {
    Wait(1);  // the panel has opened
    auto* preview = Skins->gameObject()->GetComponentInChildren<ShopPreview>();
    ASSERT_NE(preview, nullptr);
    engine::RectTransform* frame = preview->Frame.Get();
    engine::Vector2 canvas = frame->GetCanvas()->Size();
    engine::Vector2 centre = frame->WorldRect().Center();
    // The figure's origin is at its base, so its middle lies CenterHeight, scaled by Size, above
    // it. That point must project to the frame's centre, both taken as fractions of the screen,
    // hence the division by the canvas size; 0.01 allows one percent.
    engine::Vector3 middle = preview->transform()->Position() + engine::Vector3(0, preview->CenterHeight * preview->Size, 0);
    engine::Vector3 seen = engine::Camera::Current()->WorldToViewportPoint(
        middle, static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height()));
    EXPECT_NEAR(seen.x, centre.x / canvas.x, 0.01);
    EXPECT_NEAR(seen.y, centre.y / canvas.y, 0.01);
    EXPECT_NEAR(seen.z, preview->Distance, 0.01);
    EXPECT_NEAR(preview->transform()->LossyScale().y, preview->Size, 1e-3);
    // The figure is a look only: no controller comes with it.
    EXPECT_EQ(Shop->gameObject()->GetComponentInChildren<P_Skin>(true), Skins->Skin.Get());
}

TEST_F(ShopTest, OpeningAndClosingHidesAndShowsTheHomeWidgets) {
    engine::GameObject* home = Home;
    EXPECT_FALSE(home->ActiveSelf());
    Wait(1);
    // The popup counts as closed and the home widgets return at once, while the panel object is
    // only expected to be inactive after the wait. The close button further down must have the
    // same effect as calling Hide.
    Shop->Hide();
    EXPECT_FALSE(Shop->PopupBase->IsShow());
    EXPECT_TRUE(home->ActiveSelf());
    Wait(1);
    EXPECT_FALSE(Shop->PopupBase->PanelMain->gameObject()->ActiveSelf());
    Shop->Show();
    EXPECT_FALSE(home->ActiveSelf());
    Tap(Shop->ButtonClose);
    EXPECT_TRUE(home->ActiveSelf());
    EXPECT_FALSE(Shop->PopupBase->IsShow());
}

}  // namespace
