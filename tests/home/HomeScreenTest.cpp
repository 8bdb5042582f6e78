/*
 * Opens the home screen from the game's real templates and checks its parts together: balance
 * counters, buttons and the popups they open, and how these give way to a match. Most tests go
 * through OpenHome, which assembles the scene and stores the two roots the checks search in. The
 * last test loads the real game scene instead.
 */
#include "data/GameModels.h"
#include "engine/scene/SceneManager.h"
#include "support/HomeFixture.h"
#include "ui/choose/UI_ButtonTapToPlay.h"
#include "ui/daily/PopupDailyReward.h"
#include "ui/home/PopupInputName.h"
#include "ui/home/PopupSettings.h"
#include "ui/home/UI_Diamond.h"
#include "ui/home/UI_Gold.h"
#include "ui/home/UI_Maps.h"
#include "ui/hud/UI_Hud.h"

class HomeScreenTest : public HomeFixture {
protected:
    void OpenHome() {
        LoadSceneOf("Home", {Tpl("UI/UI_Hud"), Tpl("UI/UI_ButtonTapToPlay"), Tpl("UI/UI_HomeButtonsB"),
                             Tpl("UI/UI_Currency"), Tpl("UI/PopupSettings"), Tpl("UI/UI_Maps"),
                             Tpl("UI/PopupDailyReward")});
        // Without this the HUD would not have announced the home state that buttons and counters
        // respond to; the following frame lets them settle.
        UI_Hud::Instance()->ShowUi(false);  // as the match controller leaves the home screen
        Step();
        Buttons = engine::GameObject::Find("UI_HomeButtonsB");
        Counters = engine::GameObject::Find("UI_Currency");
    }
    bool CountersShown() const { return Shows(Counters, "Gold") && Shows(Counters, "Diamond"); }

    engine::GameObject* Buttons = nullptr;
    engine::GameObject* Counters = nullptr;
};

TEST_F(HomeScreenTest, CountersShowTheSavedBalances) {
    // Saved before the screen opens, because the counters must show stored values from the start.
    GameModels::SetGold(12345);
    GameModels::SetDiamond(7);
    OpenHome();
    EXPECT_EQ(TextOf(Counters, "TxtGold"), "12345");
    EXPECT_EQ(TextOf(Counters, "TxtDiamond"), "7");
    // The argument is a change, not a new balance: 12345 - 345 = 12000. The text follows at once,
    // without a frame in between.
    UI_Gold::Instance()->UpdateGold(-345);
    EXPECT_EQ(TextOf(Counters, "TxtGold"), "12000");
}

TEST_F(HomeScreenTest, CountersLeaveWithTheMatchAndComeBackWithTheResults) {
    OpenHome();
    ASSERT_TRUE(CountersShown());
    UI_Hud::Instance()->ShowUi(true);  // the match starts
    Step();
    EXPECT_FALSE(CountersShown());
    // An end-of-match popup shows them over the match.
    UI_Hud::Instance()->ShowUi(false);
    UI_Hud::Instance()->ShowCost(true);
    Step();
    EXPECT_TRUE(CountersShown());
}

struct HomeButton {
    const char* Button;
    // A plain function pointer lets one table hold checks for different popup types, each an
    // instance of IsOpen.
    bool (*Opened)();
};

class HomeButtonTest : public HomeScreenTest, public ::testing::WithParamInterface<HomeButton> {};

TEST_P(HomeButtonTest, EachHomeButtonOpensItsScreen) {
    OpenHome();
    // Checked first, so a popup that was already open cannot pass for one the button opened.
    EXPECT_FALSE(GetParam().Opened());
    Press(Buttons, GetParam().Button);
    EXPECT_TRUE(GetParam().Opened());
}

INSTANTIATE_TEST_SUITE_P(Buttons, HomeButtonTest,
                         ::testing::Values(HomeButton{"ButtonSettings", &IsOpen<PopupSettings>},
                                           HomeButton{"ButtonMaps", &IsOpen<UI_Maps>},
                                           HomeButton{"ButtonDailyReward", &IsOpen<PopupDailyReward>}),
                         [](const auto& info) { return std::string(info.param.Button); });

TEST_F(HomeScreenTest, HomeButtonsGoAwayWhenPlayIsTapped) {
    OpenHome();
    Step(30);  // the play button takes taps after a moment
    ASSERT_TRUE(Shows(Buttons, "ButtonSettings"));
    UI_ButtonTapToPlay::Instance()->OnClick();
    Step();
    for (const char* name : {"ButtonSettings", "ButtonMaps", "ButtonDailyReward"}) EXPECT_FALSE(Shows(Buttons, name)) << name;
}

// The real game scene, as the splash leaves a fresh install in it.
TEST_F(HomeScreenTest, GameSceneStartUpOfAFreshInstall) {
    // The fixture's own scenes folder is private and has no GameScene, so the root is moved to the
    // real assets.
    engine::Resources::SetAssetsRoot(HIDESEEK_ASSETS_DIR);
    GameModels::SetGold(250);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("GameScene"));
    Step(2);

    EXPECT_TRUE(IsOpen<PopupInputName>());
    // The name prompt has the first start to itself; the daily reward must not open along with it.
    EXPECT_FALSE(IsOpen<PopupDailyReward>());
    ASSERT_TRUE(UI_Gold::HasInstance());
    EXPECT_EQ(UI_Gold::Instance()->TxtGold->GetText(), "250");
    EXPECT_EQ(UI_Diamond::Instance()->TxtDiamond->GetText(), "0");
}
