/*
 * Checks the map screen and the purchase of a locked map: what the cards show, when they are
 * redrawn, and what each answer in the unlock popup does to balance, lock and save. OpenMaps sets
 * the balance, loads the screen and keeps the locked card for the checks; TapLockedCard then
 * starts a purchase. The scene name passed in matters, because cards react at once to new diamonds
 * in "MenuScene" and elsewhere refresh when the screen opens.
 */
#include "data/GameModels.h"
#include "support/HomeFixture.h"
#include "ui/home/MapSlot.h"
#include "ui/home/PopupUnLockMap.h"
#include "ui/home/UI_Diamond.h"
#include "ui/home/UI_Maps.h"
#include "ui/popups/PopupClaimCost.h"

// The real map screen; a fresh install leaves map 3 locked, and its card asks 10 diamonds.
class MapCardsTest : public HomeFixture {
protected:
    void OpenMaps(const std::string& sceneName, int diamonds) {
        // Written straight to the data and saved before the scene loads, so cards and counter
        // start from this balance.
        GameModels::GetData().Diamond = diamonds;
        VexSave::SaveVexConfig();
        LoadSceneOf(sceneName, {R"({"name": "MenuScene", "components": [{"type": "MenuScene"}]})", Tpl("UI/UI_Maps"),
                                Tpl("UI/PopupUnLockMap"), Tpl("UI/PopupClaimCost"), Tpl("UI/UI_Currency")});
        UI_Maps::Instance()->Show();
        // Gives the opening animation time to finish before anything is tapped.
        Step(30);
        Maps = UI_Maps::Instance()->gameObject();
        Locked = Child(Maps, "Map3");
    }
    void TapLockedCard() {
        Locked->GetComponent<MapSlot>()->OnClick();
        Step(30);
    }

    engine::GameObject* Maps = nullptr;
    engine::GameObject* Locked = nullptr;
};

TEST_F(MapCardsTest, LockedCardShowsBalanceAgainstPriceAndUnlockedOnesTheirCounters) {
    // Owner 1 belongs to the card named Map1, read further down.
    GameModels::GetOwner(1)->Win = 4;
    GameModels::GetOwner(1)->Lose = 2;
    OpenMaps("Home", 3);

    EXPECT_TRUE(Shows(Locked, "PanelLock"));
    EXPECT_EQ(TextOf(Locked, "TxtDiamond"), "3/10");
    EXPECT_EQ(TextOf(Locked, "TxtWin"), "WIN: 0");
    EXPECT_EQ(TextOf(Locked, "TxtLose"), "LOSE: 0");

    engine::GameObject* open = Child(Maps, "Map1");
    EXPECT_FALSE(Shows(open, "PanelLock"));
    EXPECT_EQ(TextOf(open, "TxtWin"), "WIN: 4");
    EXPECT_EQ(TextOf(open, "TxtLose"), "LOSE: 2");
    EXPECT_EQ(TextOf(open, "TxtTitle"), open->GetComponent<MapSlot>()->Title);
}

TEST_F(MapCardsTest, DiamondsArrivingInTheMenuSceneRedrawTheCards) {
    OpenMaps("MenuScene", 3);
    // 3 + 5 gives the 8 in "8/10". No frame passes before the check, so the redraw has to happen
    // inside this call.
    UI_Diamond::Instance()->UpdateDiamond(5);
    EXPECT_EQ(TextOf(Locked, "TxtDiamond"), "8/10");
}

TEST_F(MapCardsTest, ElsewhereTheCardsCatchUpWhenTheScreenOpensAgain) {
    OpenMaps("Home", 3);
    UI_Maps::Instance()->Hide();
    // Lets the screen finish closing, so the next Show is a real reopening.
    Step(60);
    UI_Diamond::Instance()->UpdateDiamond(5);
    UI_Maps::Instance()->Show();
    EXPECT_EQ(TextOf(Locked, "TxtDiamond"), "8/10");
}

TEST_F(MapCardsTest, UnlockingWithEnoughDiamondsPaysOnceAndOpensTheMap) {
    OpenMaps("MenuScene", 12);
    TapLockedCard();
    ASSERT_TRUE(IsOpen<PopupUnLockMap>());
    engine::GameObject* popup = PopupUnLockMap::Instance()->gameObject();
    EXPECT_EQ(TextOf(popup, "TxtValue"), "10");

    // Press insists the button is interactable, so the second tap below does reach the popup and
    // the popup itself must ignore it.
    Press(popup, "ButtonYes");
    // A second tap while the popup shrinks away.
    Press(popup, "ButtonYes");
    Step(60);

    // 12 - 10 = 2: the price was taken once.
    EXPECT_EQ(GameModels::GetData().Diamond, 2);
    EXPECT_TRUE(GameModels::IsUnlockMap(3));
    EXPECT_FALSE(IsOpen<PopupUnLockMap>());
    EXPECT_FALSE(Shows(Locked, "PanelLock"));
    EXPECT_EQ(TextOf(Locked, "TxtWin"), "WIN: 0");
    EXPECT_EQ(TextOf(Locked, "TxtLose"), "LOSE: 0");
    EXPECT_EQ(TextOf(UI_Diamond::Instance()->gameObject(), "TxtDiamond"), "2");

    // Reads the store again, which shows that both the unlock and the payment were saved.
    Restart();
    EXPECT_TRUE(GameModels::IsUnlockMap(3));
    EXPECT_EQ(GameModels::GetData().Diamond, 2);
}

TEST_F(MapCardsTest, UnlockingWithTooFewDiamondsOffersFreeDiamondsInstead) {
    OpenMaps("MenuScene", 8);
    TapLockedCard();
    Press(PopupUnLockMap::Instance()->gameObject(), "ButtonYes");
    Step(60);

    EXPECT_FALSE(IsOpen<PopupUnLockMap>());
    EXPECT_TRUE(IsOpen<PopupClaimCost>());
    // The claim popup explains why it opened: the text says there are not enough diamonds.
    EXPECT_EQ(TextOf(PopupClaimCost::Instance()->gameObject(), "TxtDescription"), "钻石不足！");
    // 8 is below the price of 10, so nothing may be taken and the map stays locked.
    EXPECT_EQ(GameModels::GetData().Diamond, 8);
    EXPECT_FALSE(GameModels::IsUnlockMap(3));
    EXPECT_TRUE(Shows(Locked, "PanelLock"));
}

TEST_F(MapCardsTest, NoClosesTheOfferWithoutPaying) {
    // 12 would be enough, so the map stays locked because of the answer and not for lack of
    // diamonds.
    OpenMaps("Home", 12);
    TapLockedCard();
    Press(PopupUnLockMap::Instance()->gameObject(), "ButtonNo");
    Step(60);
    EXPECT_FALSE(IsOpen<PopupUnLockMap>());
    EXPECT_EQ(GameModels::GetData().Diamond, 12);
    EXPECT_FALSE(GameModels::IsUnlockMap(3));
}

TEST_F(MapCardsTest, TappingAnUnlockedMapGoesToTheGameThroughTheLoadingBar) {
    WriteAsset("scenes/LoadingScene.json", R"({"objects": []})");
    OpenMaps("Home", 0);
    Child(Maps, "Map0")->GetComponent<MapSlot>()->OnClick();
    // The tap requests the loading scene, not the game scene directly. No frame is run, so the
    // request is still pending here.
    EXPECT_EQ(engine::SceneManager::PendingScene(), "LoadingScene");
    EXPECT_FALSE(IsOpen<PopupUnLockMap>());
}
