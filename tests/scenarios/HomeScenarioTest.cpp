/*
 * Boots the real game to the home screen and drives it as a player would, by widget taps and key
 * presses, then reads the open popups, the match state and the current map. The fixture does the
 * boot, so each test starts at home with a returning player on play id 0. The tests open and close
 * the popups, refuse a locked map, and use the P and H keys. They end by checking that no
 * singleton was left empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RealGameFixture.h"
#include "ui/choose/UI_TitleWhoAreYou.h"

namespace {

class HomeScenarioTest : public RealGameFixture {
protected:
    // The base fixture comes first, and the player's record is prepared before Boot so that the
    // game starts with it.
    void SetUp() override {
        RealGameFixture::SetUp();
        ReturningPlayer(0);
        Boot();
    }
};

TEST_F(HomeScenarioTest, EveryHomeButtonOpensItsPopupAndItsCloseButtonClosesIt) {
    struct Case {
        const char* Button;
        const char* Popup;
        const char* Close;
        bool HidesTitle;  // the shop's tabs stand where the home title is
    } cases[] = {
        {"UI_HomeButtonsA/ButtonSkinShop", "PopupSkin", "PopupSkin/Canvas/PanelMain/ButtonClose", true},
        {"UI_HomeButtonsA/ButtonLuckySpin", "PopupSpin", "PopupSpin/Canvas/PanelMain/ButtonClose", false},
        {"UI_HomeButtonsB/Content/ButtonDailyReward", "PopupDailyReward", "PopupDailyReward/PanelMain/ButtonClose",
         false},
        {"UI_HomeButtonsB/Content/ButtonMaps", "UI_Maps", "UI_Maps/PanelMain/ButtonClose", false},
        {"UI_HomeButtonsB/Content/ButtonSettings", "PopupSettings", "PopupSettings/PanelMain/ButtonClose", false},
    };
    UI_TitleWhoAreYou* title = engine::FindObjectOfType<UI_TitleWhoAreYou>();
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(title->IsShown());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        ASSERT_TRUE(TapAndSettle(c.Button));
        EXPECT_EQ(Match().Popups, std::vector<std::string>{c.Popup});
        // The flag is inverted here: the skin shop has it set, so its title must be hidden, while
        // the other four popups leave the title showing.
        EXPECT_EQ(title->IsShown(), !c.HidesTitle);
        // The home buttons make way for the popup: a tap on the play button would hit nothing.
        EXPECT_EQ(Try(R"({"tap": "UI_ButtonTapToPlay/ButtonTapToPlay"})").Code, ScriptRunner::MissingWidget);
        ASSERT_TRUE(TapAndSettle(c.Close));
        EXPECT_EQ(Match().Popups, std::vector<std::string>{});
        EXPECT_EQ(Match().State, "home");
        EXPECT_TRUE(title->IsShown());
    }
    // Everything is back: the play tap still starts the match.
    ASSERT_TRUE(PlayFromHome());
    ExpectNoEmptySingletons();
}

TEST_F(HomeScenarioTest, ALockedMapCardAsksToUnlockAndNoLeavesItLocked) {
    ASSERT_TRUE(TapAndSettle("UI_HomeButtonsB/Content/ButtonMaps"));
    ASSERT_TRUE(TapAndSettle("UI_Maps/PanelMain/Map3"));  // a fresh record owns maps 0 to 2
    // The list keeps the popups in opening order, with the map picker still open under the
    // question. The extra parentheses stop the macro from splitting its arguments at the comma
    // inside the braces.
    EXPECT_EQ(Match().Popups, (std::vector<std::string>{"UI_Maps", "PopupUnLockMap"}));
    ASSERT_TRUE(TapAndSettle("PopupUnLockMap/PanelMain/ButtonNo"));
    EXPECT_EQ(Match().Popups, std::vector<std::string>{"UI_Maps"});
    EXPECT_EQ(Match().Map, 0);
    ExpectNoEmptySingletons();
}

// The capture aids: P opens the map picker, whose buttons start a level of their map; H hides the
// interface for a clean recording and shows it again.
TEST_F(HomeScenarioTest, TheCaptureAidsAnswerTheirKeysInTheRealScene) {
    ASSERT_TRUE(Key("P"));
    ASSERT_TRUE(Wait(1));
    EXPECT_EQ(Match().Popups, std::vector<std::string>{"M_PopupMarketing"});
    ASSERT_TRUE(TapAndSettle("M_PopupMarketing/PanelMain/ButtonClose"));
    EXPECT_EQ(Match().Popups, std::vector<std::string>{});

    ASSERT_TRUE(Key("Escape"));
    ASSERT_TRUE(Wait(1));
    EXPECT_EQ(Match().Popups, std::vector<std::string>{}) << "no pause popup over the home screen";

    ASSERT_TRUE(Key("H"));
    // Try returns the status itself, so the test can check why the tap failed.
    const ScriptStatus hidden = Try(R"({"tap": "UI_HomeButtonsB/Content/ButtonSettings"})");
    EXPECT_EQ(hidden.Code, ScriptRunner::MissingWidget) << "the interface is hidden";
    // The code alone is not enough, since a tap on home buttons covered by a popup returns the
    // same one. The message shows that the widget has no area on the screen.
    EXPECT_NE(hidden.Message.find("no area on the screen"), std::string::npos) << hidden.Message;
    ASSERT_TRUE(Key("H"));
    ASSERT_TRUE(TapAndSettle("UI_HomeButtonsB/Content/ButtonSettings"));
    EXPECT_EQ(Match().Popups, std::vector<std::string>{"PopupSettings"});
    ASSERT_TRUE(TapAndSettle("PopupSettings/PanelMain/ButtonClose"));

    for (int map : {2, 3}) {
        SCOPED_TRACE(map);
        ASSERT_TRUE(Key("P"));
        ASSERT_TRUE(Wait(1));
        // Button names count from one: map 2 is started by ButtonMap3 and map 3 by ButtonMap4.
        ASSERT_TRUE(Tap("M_PopupMarketing/PanelMain/ButtonMap" + std::to_string(map + 1)));
        // The state is already "home" before the tap, so waiting for "home" alone would succeed at
        // once, on the old scene. Seeing "loading" first proves that the reload began.
        ASSERT_TRUE(WaitFor("loading", 2));
        ASSERT_TRUE(WaitFor("home", 10));
        EXPECT_EQ(Match().Map, map) << "the game scene came back on a level of that map";
        EXPECT_EQ(LevelModels::GetData().PlayId, Match().PlayId);
        ASSERT_TRUE(Wait(0.5));
    }
    ExpectNoEmptySingletons();
}

}  // namespace
