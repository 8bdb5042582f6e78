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
enum class Rule { Collect, Find, Hide };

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
    void Show(Rule rule) {
        switch (rule) {
            case Rule::Collect: UI_PanelCollectItem::Instance()->Show(); break;
            case Rule::Find: UI_PanelFindBaby::Instance()->Show(); break;
            case Rule::Hide: UI_PanelHideBaby::Instance()->Show(); break;
        }
    }
    void Pause(Rule rule, bool status) {
        switch (rule) {
            case Rule::Collect: UI_PanelCollectItem::Instance()->Pause(status); break;
            case Rule::Find: UI_PanelFindBaby::Instance()->Pause(status); break;
            case Rule::Hide: UI_PanelHideBaby::Instance()->Pause(status); break;
        }
    }
    void AddTime(Rule rule, int time) {
        switch (rule) {
            case Rule::Collect: UI_PanelCollectItem::Instance()->AddTime(time); break;
            case Rule::Find: UI_PanelFindBaby::Instance()->AddTime(time); break;
            case Rule::Hide: UI_PanelHideBaby::Instance()->AddTime(time); break;
        }
    }
    std::string Timer(Rule rule) const { return TextOf(PanelPath(rule) + "/TxtTimer"); }
    int Ends() const { return TimeUpShown + HideWins; }

    void SetUp() override {
        HudFixture::SetUp();
        SpawnHud();
        UI_PanelHideBaby::Instance()->WinCallback.AddListener([this] { ++HideWins; });
    }

    int HideWins = 0;
};

TEST_P(ModePanelTest, ClockCountsDownOncePerSecondAndEndsOnce) {
    const ClockCase& c = GetParam();
    PlayRow(c.PlayId);
    EXPECT_FALSE(ActiveAt(PanelPath(c.PanelRule)));
    Show(c.PanelRule);
    EXPECT_TRUE(ActiveAt(PanelPath(c.PanelRule)));
    EXPECT_EQ(Timer(c.PanelRule), StringUtils::ConvertSecondTo_M_S(c.TimeLevel));

    Seconds(1.5);
    EXPECT_EQ(Timer(c.PanelRule), StringUtils::ConvertSecondTo_M_S(c.TimeLevel - 1));
    Seconds(c.TimeLevel - 2.0);  // 0.5 s before the end
    EXPECT_EQ(Timer(c.PanelRule), "00:01");
    EXPECT_EQ(Ends(), 0);
    Seconds(1.0);
    EXPECT_EQ(Timer(c.PanelRule), "00:00");
    EXPECT_EQ(TimeUpShown, c.WinsAtZero ? 0 : 1);
    EXPECT_EQ(HideWins, c.WinsAtZero ? 1 : 0);
    Seconds(5.0);
    EXPECT_EQ(Ends(), 1) << "the clock ends once";
    EXPECT_EQ(Timer(c.PanelRule), "00:00");
}

TEST_P(ModePanelTest, PausedSecondsAreSkippedNotMadeUp) {
    const ClockCase& c = GetParam();
    PlayRow(c.PlayId);
    Show(c.PanelRule);
    Seconds(2.5);
    const std::string shown = Timer(c.PanelRule);
    Pause(c.PanelRule, true);
    Seconds(3.0);
    EXPECT_EQ(Timer(c.PanelRule), shown);
    Pause(c.PanelRule, false);
    // Three whole ticks later than unpaused: due at TimeLevel + 3 seconds after Show.
    Seconds(c.TimeLevel - 2.5 - 3.0 + 3.0 - 1.0);
    EXPECT_EQ(Ends(), 0);
    Seconds(1.0);
    EXPECT_EQ(Ends(), 1);
}

TEST_P(ModePanelTest, AddTimeRestartsTheClockWithTheExtraSeconds) {
    const ClockCase& c = GetParam();
    PlayRow(c.PlayId);
    Show(c.PanelRule);
    Seconds(c.TimeLevel - 5 + 0.5);
    ASSERT_EQ(Timer(c.PanelRule), "00:05");
    AddTime(c.PanelRule, 30);
    EXPECT_EQ(Timer(c.PanelRule), "00:05") << "the text waits for the next tick";
    Seconds(1.0);
    EXPECT_EQ(Timer(c.PanelRule), "00:34");
}

TEST_P(ModePanelTest, AddTimeAfterTheEndStartsTheClockAgain) {
    const ClockCase& c = GetParam();
    PlayRow(c.PlayId);
    Show(c.PanelRule);
    Seconds(c.TimeLevel + 0.5);
    ASSERT_EQ(Ends(), 1);
    AddTime(c.PanelRule, 30);
    Seconds(1.0);
    EXPECT_EQ(Timer(c.PanelRule), "00:29");
    Seconds(29.0);
    EXPECT_EQ(Ends(), 2);
}

INSTANTIATE_TEST_SUITE_P(Panels, ModePanelTest,
                         ::testing::Values(ClockCase{"Collect", Rule::Collect, 3, 100, false},
                                           ClockCase{"Find", Rule::Find, 7, 100, false},
                                           ClockCase{"Hide", Rule::Hide, 1, 35, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

using CollectPanelTest = HudFixture;

TEST_F(CollectPanelTest, LastItemWinsAndStopsTheClockLaterItemsCountOn) {
    SpawnHud();
    PlayRow(3);
    UI_PanelCollectItem* panel = UI_PanelCollectItem::Instance();
    int wins = 0;
    panel->WinCallback.AddListener([&] { ++wins; });
    panel->Show();
    EXPECT_EQ(TextOf("PanelCollectItem/Panel/TxtCount"), "0/5");
    for (int i = 0; i < 4; ++i) panel->UpdateTotalItem(1);
    EXPECT_EQ(TextOf("PanelCollectItem/Panel/TxtCount"), "4/5");
    EXPECT_EQ(wins, 0);
    Seconds(2.5);
    panel->UpdateTotalItem(1);
    EXPECT_EQ(TextOf("PanelCollectItem/Panel/TxtCount"), "5/5");
    EXPECT_EQ(wins, 1);
    const std::string stopped = TextOf("PanelCollectItem/Panel/TxtTimer");
    Seconds(3.0);
    EXPECT_EQ(TextOf("PanelCollectItem/Panel/TxtTimer"), stopped);
    panel->UpdateTotalItem(1);
    EXPECT_EQ(TextOf("PanelCollectItem/Panel/TxtCount"), "6/5");
    EXPECT_EQ(wins, 2);
}

struct GoalCase {
    int PlayId;
    const char* Title;
    const char* Sprite;
};

class CollectGoalTest : public HudFixture, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(CollectGoalTest, TitleAndIconFollowTheItemKind) {
    SpawnHud();
    PlayRow(GetParam().PlayId);
    UI_PanelCollectItem::Instance()->Show();
    EXPECT_EQ(TextOf("PanelCollectItem/Panel/TxtTitle"), GetParam().Title);
    EXPECT_EQ(UI_PanelCollectItem::Instance()->Icon->Sprite, GetParam().Sprite);
}

INSTANTIATE_TEST_SUITE_P(ItemKinds, CollectGoalTest,
                         ::testing::Values(GoalCase{35, "收集所有方块", "item_block"},
                                           GoalCase{14, "收集所有汽车", "item_car"},
                                           GoalCase{6, "收集所有的钱", "icon_money"},
                                           GoalCase{3, "收集所有材料", "item_grimace"},
                                           GoalCase{10, "收集所有材料", "item_coca"}));

using FindPanelTest = HudFixture;

TEST_F(FindPanelTest, CounterFollowsThePlayerCountAndTheLastCatchEnds) {
    SpawnHud();
    PlayRow(7);  // Mom seeks 9 hiders
    UI_PlayerCount* count = UI_PlayerCount::Instance();
    int ends = 0;
    count->EndCallback.AddListener([&] { ++ends; });
    count->Init();
    UI_PanelFindBaby::Instance()->Show();
    EXPECT_EQ(TextOf("PanelFindBaby/Panel/TxtTitle"), "找到所有孩子");
    EXPECT_EQ(UI_PanelFindBaby::Instance()->IconAvatar->Sprite, "c_icon_baby");
    EXPECT_EQ(TextOf("PanelFindBaby/Panel/TxtBabyCount"), "0/9");
    for (int i = 0; i < 3; ++i) count->UpdatePlayerCount(1);
    EXPECT_EQ(TextOf("PanelFindBaby/Panel/TxtBabyCount"), "3/9");
    for (int i = 0; i < 5; ++i) count->UpdatePlayerCount(1);
    EXPECT_EQ(ends, 0);
    count->UpdatePlayerCount(1);
    EXPECT_EQ(TextOf("PanelFindBaby/Panel/TxtBabyCount"), "9/9");
    EXPECT_EQ(ends, 1);
}

TEST_F(FindPanelTest, PoliceRowsAskToCatchTheThieves) {
    SpawnHud();
    PlayRow(12);
    UI_PanelFindBaby::Instance()->Show();
    EXPECT_EQ(TextOf("PanelFindBaby/Panel/TxtTitle"), "抓住所有的小偷");
    EXPECT_EQ(UI_PanelFindBaby::Instance()->IconAvatar->Sprite, "c_icon_thief");
}

TEST_F(FindPanelTest, HintShowsForSixSecondsAndOnTheFirstLevelWaitsForTheTutorialCard) {
    SpawnHud();
    PlayRow(7);
    UI_PanelFindBaby::Instance()->Show();
    EXPECT_TRUE(ActiveAt("PanelFindBaby/Panel/Hand"));
    Seconds(6.5);
    EXPECT_FALSE(ActiveAt("PanelFindBaby/Panel/Hand"));

    Hud->transform()->Find("PanelFindBaby/Panel")->gameObject()->SetActive(false);
    PlayRow(0);
    UI_PanelFindBaby::Instance()->Show();
    EXPECT_FALSE(ActiveAt("PanelFindBaby/Panel/Hand"));
    Seconds(2.0);
    UI_Tutorial::Instance()->OnClick();
    EXPECT_TRUE(ActiveAt("PanelFindBaby/Panel/Hand"));
    Seconds(5.5);
    EXPECT_TRUE(ActiveAt("PanelFindBaby/Panel/Hand")) << "the restarted hint gets its own 6 s";
    Seconds(1.0);
    EXPECT_FALSE(ActiveAt("PanelFindBaby/Panel/Hand"));
}

}  // namespace
