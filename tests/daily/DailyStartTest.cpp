#include "data/DailyRewardModels.h"
#include "framework/TimerUtils.h"
#include "game/Constants.h"
#include "support/HomeFixture.h"
#include "ui/daily/PopupDailyReward.h"

// Game-scene starts over the days, each a new run of the program.
class DailyStartTest : public HomeFixture {
protected:
    bool StartGame(const engine::DateTime& now) {
        SetNow(now);
        Restart();
        LoadSceneOf("Home", {Tpl("UI/PopupDailyReward"), Tpl("UI/UI_HomeButtonsB")});
        Step(30);
        return IsOpen<PopupDailyReward>();
    }
    static int DayIndex() { return DailyRewardModels::GetData().DayIndex; }
};

TEST_F(DailyStartTest, FirstStartShowsNothingThenOneDayUnlocksPerDayOfPlay) {
    EXPECT_FALSE(StartGame(Day1));
    EXPECT_EQ(DayIndex(), 0);

    // After the first match the scene loads again, the same day.
    EXPECT_TRUE(StartGame(Day1.AddSeconds(600)));
    EXPECT_EQ(DayIndex(), 1);
    EXPECT_TRUE(DailyRewardModels::IsCanClaim(1));
    EXPECT_FALSE(StartGame(Day1.AddSeconds(1200)));

    EXPECT_TRUE(StartGame(Day1.AddDays(1)));
    EXPECT_EQ(DayIndex(), 2);
    // Three days away count as one.
    EXPECT_TRUE(StartGame(Day1.AddDays(4)));
    EXPECT_EQ(DayIndex(), 3);
    // A clock turned back gives nothing.
    EXPECT_FALSE(StartGame(Day1.AddDays(2)));
    EXPECT_EQ(DayIndex(), 3);
}

TEST_F(DailyStartTest, TheHomeButtonOfAFreshInstallOpensDayOne) {
    EXPECT_FALSE(StartGame(Day1));
    Press(engine::GameObject::Find("UI_HomeButtonsB"), "ButtonDailyReward");
    EXPECT_TRUE(IsOpen<PopupDailyReward>());
    EXPECT_EQ(DayIndex(), 1);
    EXPECT_TRUE(DailyRewardModels::IsCanClaim(1));
    EXPECT_EQ(engine::PlayerPrefs::GetString(Constants::DailyRewardKey), TimerUtils::LongDateText(Day1));

    // Today is taken: the next start of the same day opens nothing.
    EXPECT_FALSE(StartGame(Day1.AddSeconds(600)));
    EXPECT_EQ(DayIndex(), 1);
}
