/*
 * Checks the three match panels of the HUD, for collecting, finding and hiding, against the match
 * controller that drives them. PlayRow chooses a campaign row and StartGame shows the matching
 * panel; after that the tests change the match through time, pauses, added time or direct calls on
 * MatchState, and read the panel back. The clock tests run once per ClockCase, since the panels
 * share the countdown but end differently: hiding wins at zero, while the others ask for the
 * time-up popup. Most clock readings are taken half a second between ticks.
 */
#include <functional>
#include <string>

#include "HudFixture.h"
#include "engine/ui/Image.h"
#include "ui/hud/UI_PanelCollectItem.h"
#include "ui/hud/UI_PanelFindBaby.h"
#include "ui/hud/UI_PanelHideBaby.h"
#include "ui/hud/UI_PlayerCount.h"
#include "ui/ingame/UI_Tutorial.h"

namespace {

// Campaign rows used here (see the level table): 1 hide 35 s, 3 collect GrimaceShake 5 items 100 s,
// 7 find Mom 9 hiders 100 s, 12 find Police 9 thieves.
enum class Rule { Collect,
                  Find,
                  Hide };

// TimeLevel has to equal the row's time in the level table, because the tests compute their waits
// from it. Name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
struct ClockCase {
    const char* Name;
    Rule PanelRule;
    int PlayId;
    int TimeLevel;
    bool WinsAtZero;  // hide panel: the clock's end wins; the others ask for the time-up popup
};

class ModePanelTest : public HudFixture, public ::testing::WithParamInterface<ClockCase> {
protected:
    std::string PanelPath(Rule rule) const {
        switch (rule) {
            case Rule::Collect: return "PanelCollectItem/Panel";
            case Rule::Find: return "PanelFindBaby/Panel";
            case Rule::Hide: return "PanelHideBaby/Panel";
        }
        return {};
    }
    // The match starts as the wheel starts it: the HUD shows the rule's panel.
    Mission* Start(int playId) {
        Mission* mission = PlayRow(playId);
        mission->StartGame();
        return mission;
    }
    std::string Timer(Rule rule) const { return TextOf(PanelPath(rule) + "/TxtTimer"); }
    // Adds both kinds of ending so that one check serves all the panels: 0 means still running and
    // 1 means ended once. A repeated time-up request would raise it to 2.
    int Ends(Mission* mission) const { return TimeUpShown + (mission->IsWin() ? 1 : 0); }

    void SetUp() override {
        HudFixture::SetUp();
        // The HUD is spawned before a test starts its match, so StartGame has a panel to show.
        SpawnHud();
    }
};

TEST_P(ModePanelTest, ClockCountsDownOncePerSecondAndEndsOnce) {
    const ClockCase& c = GetParam();
    Mission* mission = PlayRow(c.PlayId);
    EXPECT_FALSE(ActiveAt(PanelPath(c.PanelRule)));
    mission->StartGame();
    EXPECT_TRUE(ActiveAt(PanelPath(c.PanelRule)));
    EXPECT_EQ(Timer(c.PanelRule), StringUtils::ConvertSecondTo_M_S(c.TimeLevel));

    // With 100 s the readings fall at 1.5 s (99 left), 99.5 s (1 left) and 100.5 s (0 left); with
    // 35 s they fall at 1.5, 34.5 and 35.5 s.
    Seconds(1.5);
    EXPECT_EQ(Timer(c.PanelRule), StringUtils::ConvertSecondTo_M_S(c.TimeLevel - 1));
    Seconds(c.TimeLevel - 2.0);  // 0.5 s before the end
    EXPECT_EQ(Timer(c.PanelRule), "00:01");
    EXPECT_EQ(Ends(mission), 0);
    Seconds(1.0);
    EXPECT_EQ(Timer(c.PanelRule), "00:00");
    EXPECT_EQ(TimeUpShown, c.WinsAtZero ? 0 : 1);
    EXPECT_EQ(mission->IsWin(), c.WinsAtZero);
    // Goes on well past zero, to show that the clock neither drops below 00:00 nor ends the match
    // again.
    Seconds(5.0);
    EXPECT_EQ(Ends(mission), 1) << "the clock ends once";
    EXPECT_EQ(Timer(c.PanelRule), "00:00");
}

TEST_P(ModePanelTest, PausedSecondsAreSkippedNotMadeUp) {
    const ClockCase& c = GetParam();
    Mission* mission = Start(c.PlayId);
    // Stops between two ticks, so the 3 s pause covers exactly the ticks at 3, 4 and 5 s.
    Seconds(2.5);
    const std::string shown = Timer(c.PanelRule);
    mission->PauseTime(true);
    Seconds(3.0);
    EXPECT_EQ(Timer(c.PanelRule), shown);
    // 5.5 s have passed. For a 100 s row the next wait is 96.5 s, up to 102 s, with no end yet;
    // one second more reaches 103 s, where the clock ends.
    mission->PauseTime(false);
    // Three whole ticks later than unpaused: due at TimeLevel + 3 seconds after the start.
    Seconds(c.TimeLevel - 2.5 - 3.0 + 3.0 - 1.0);
    EXPECT_EQ(Ends(mission), 0);
    Seconds(1.0);
    EXPECT_EQ(Ends(mission), 1);
}

TEST_P(ModePanelTest, AddedTimeShowsAtOnceAndTheClockGoesOnFromIt) {
    const ClockCase& c = GetParam();
    Mission* mission = Start(c.PlayId);
    // For a 100 s row this is 95.5 s, with 5 s left. Adding 30 must show 35 without waiting for a
    // tick, and the next tick then gives 34.
    Seconds(c.TimeLevel - 5 + 0.5);
    ASSERT_EQ(Timer(c.PanelRule), "00:05");
    mission->AddTime(30);
    EXPECT_EQ(Timer(c.PanelRule), "00:35") << "the screen says what the clock holds";
    Seconds(1.0);
    EXPECT_EQ(Timer(c.PanelRule), "00:34");
}

INSTANTIATE_TEST_SUITE_P(Panels, ModePanelTest,
                         ::testing::Values(ClockCase{"Collect", Rule::Collect, 3, 100, false},
                                           ClockCase{"Find", Rule::Find, 7, 100, false},
                                           ClockCase{"Hide", Rule::Hide, 1, 35, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Uses the plain fixture because a TEST_F has no parameter, so it spawns the HUD itself.
TEST_F(HudFixture, TimeUpOfferAddsTimeAndTheClockStartsAgain) {
    SpawnHud();
    Mission* mission = PlayRow(3);
    mission->StartGame();
    Seconds(100.5);
    ASSERT_EQ(TimeUpShown, 1);
    // The clock has already reached zero here, so added time must start it again and not just
    // change the text.
    mission->AddTime(30);
    EXPECT_EQ(TextOf("PanelCollectItem/Panel/TxtTimer"), "00:30");
    Seconds(1.0);
    EXPECT_EQ(TextOf("PanelCollectItem/Panel/TxtTimer"), "00:29");
    // 30 s after the offer the extra time is used up, and the time-up request must come a second
    // time.
    Seconds(29.0);
    EXPECT_EQ(TimeUpShown, 2);
}

using CollectPanelTest = HudFixture;

TEST_F(CollectPanelTest, LastItemWinsAndStopsTheClock) {
    SpawnHud();
    Mission* mission = PlayRow(3);
    mission->StartGame();
    MatchState& state = mission->State();
    EXPECT_EQ(TextOf("PanelCollectItem/Panel/TxtCount"), "0/5");
    // Pickups are reported straight to the match state, so no item objects are needed. Four of
    // five must not win yet.
    for (int i = 0; i < 4; ++i) state.ItemPicked();
    EXPECT_EQ(TextOf("PanelCollectItem/Panel/TxtCount"), "4/5");
    EXPECT_FALSE(mission->IsWin());
    Seconds(2.5);
    state.ItemPicked();
    EXPECT_EQ(TextOf("PanelCollectItem/Panel/TxtCount"), "5/5");
    EXPECT_TRUE(mission->IsWin());
    // Read after the win, so the wait that follows shows whether the clock is still ticking.
    const std::string stopped = TextOf("PanelCollectItem/Panel/TxtTimer");
    Seconds(3.0);
    EXPECT_EQ(TextOf("PanelCollectItem/Panel/TxtTimer"), stopped);
}

struct GoalCase {
    int PlayId;
    const char* Title;
    const char* Sprite;
};

class CollectGoalTest : public HudFixture, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(CollectGoalTest, TitleAndIconFollowTheItemKind) {
    SpawnHud();
    PlayRow(GetParam().PlayId)->StartGame();
    EXPECT_EQ(TextOf("PanelCollectItem/Panel/TxtTitle"), GetParam().Title);
    EXPECT_EQ(UI_PanelCollectItem::Instance()->Icon->Sprite, GetParam().Sprite);
}

// Rows 3 and 10 share a title but have different icons, so the icon has to follow the item kind
// and not the title.
INSTANTIATE_TEST_SUITE_P(ItemKinds, CollectGoalTest,
                         ::testing::Values(GoalCase{35, "收集所有方块", "item_block"},
                                           GoalCase{14, "收集所有汽车", "item_car"},
                                           GoalCase{6, "收集所有的钱", "icon_money"},
                                           GoalCase{3, "收集所有材料", "item_grimace"},
                                           GoalCase{10, "收集所有材料", "item_coca"}));

using FindPanelTest = HudFixture;

TEST_F(FindPanelTest, CounterFollowsTheMatchAndTheLastCatchWins) {
    SpawnHud();
    Mission* mission = PlayRow(7);  // Mom seeks 9 hiders
    mission->StartGame();
    MatchState& state = mission->State();
    EXPECT_EQ(TextOf("PanelFindBaby/Panel/TxtTitle"), "找到所有孩子");
    EXPECT_EQ(UI_PanelFindBaby::Instance()->IconAvatar->Sprite, "c_icon_baby");
    EXPECT_EQ(TextOf("PanelFindBaby/Panel/TxtBabyCount"), "0/9");
    for (int i = 0; i < 3; ++i) state.HiderCaught();
    EXPECT_EQ(TextOf("PanelFindBaby/Panel/TxtBabyCount"), "3/9");
    // The player count shows those still hiding: 9 - 3 = 6, while the panel counts the caught ones
    // upwards.
    EXPECT_EQ(UI_PlayerCount::Instance()->CurrentCount(), 6);
    // Brings the total to 8 of 9, one short of the win.
    for (int i = 0; i < 5; ++i) state.HiderCaught();
    EXPECT_FALSE(mission->IsWin());
    state.HiderCaught();
    EXPECT_EQ(TextOf("PanelFindBaby/Panel/TxtBabyCount"), "9/9");
    EXPECT_TRUE(mission->IsWin());
}

// Same panel as for Mom's row, but here both title and icon must follow the seeker.
TEST_F(FindPanelTest, PoliceRowsAskToCatchTheThieves) {
    SpawnHud();
    PlayRow(12)->StartGame();
    EXPECT_EQ(TextOf("PanelFindBaby/Panel/TxtTitle"), "抓住所有的小偷");
    EXPECT_EQ(UI_PanelFindBaby::Instance()->IconAvatar->Sprite, "c_icon_thief");
}

TEST_F(FindPanelTest, HintShowsForSixSecondsAndOnTheFirstLevelWaitsForTheTutorialCard) {
    SpawnHud();
    PlayRow(7)->StartGame();
    EXPECT_TRUE(ActiveAt("PanelFindBaby/Panel/Hand"));
    Seconds(6.5);
    EXPECT_FALSE(ActiveAt("PanelFindBaby/Panel/Hand"));

    // The second match uses the same HUD, so the panel is hidden first and StartGame has to show
    // it afresh.
    Hud->transform()->Find("PanelFindBaby/Panel")->gameObject()->SetActive(false);
    PlayRow(0)->StartGame();
    EXPECT_FALSE(ActiveAt("PanelFindBaby/Panel/Hand"));
    Seconds(2.0);
    // The hint's 6 s run from this click. 5.5 s later it is still up, although 7.5 s have passed
    // since the match started; at 6.5 s it is gone.
    UI_Tutorial::Instance()->OnClick();
    EXPECT_TRUE(ActiveAt("PanelFindBaby/Panel/Hand"));
    Seconds(5.5);
    EXPECT_TRUE(ActiveAt("PanelFindBaby/Panel/Hand")) << "the restarted hint gets its own 6 s";
    Seconds(1.0);
    EXPECT_FALSE(ActiveAt("PanelFindBaby/Panel/Hand"));
}

}  // namespace
