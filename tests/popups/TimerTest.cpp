/*
 * Drives the two HUD countdowns through simulated time and checks the text, panels and time-up
 * popup that result. Setup swaps the popup for a counter, so a test can tell whether running out
 * opened it once, twice or not at all. The tests find the spawned objects again by name and read
 * the text on screen rather than the timers' own fields.
 */
#include <string>

#include "PopupsFixture.h"
#include "framework/StringUtils.h"
#include "ui/hud/UI_Chat.h"
#include "ui/hud/UI_TimerGame.h"
#include "ui/hud/UI_TimerStart.h"

namespace {

class TimerTest : public PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        // The hook holds a pointer to this test object, so it must not be called after the test is
        // gone.
        PendingPopups::ShowTimeUp = [this] { ++timeUps; };
        Spawn("UI/UI_Hud");
        Spawn("UI/UI_TimerGame");
        Spawn("UI/UI_TimerStart");
        Step();
    }
    static std::string GameText() { return TextOf("UI_TimerGame", "TxtTimer"); }
    static std::string StartText() { return TextOf("UI_TimerStart", "TxtTimer"); }
    int timeUps = 0;
};

TEST_F(TimerTest, GameTimerCountsDownAndOpensTheTimeUpOnceAtZero) {
    UI_TimerGame* timer = UI_TimerGame::Instance();
    EXPECT_FALSE(Visible("UI_TimerGame", "Panel"));
    timer->Show(10);
    EXPECT_TRUE(Visible("UI_TimerGame", "Panel"));
    EXPECT_EQ(GameText(), "00:10");
    for (int left = 9; left >= 1; --left) {
        Seconds(1);
        EXPECT_EQ(GameText(), StringUtils::ConvertSecondTo_M_S(left));
    }
    EXPECT_EQ(timeUps, 0);
    Seconds(1);
    EXPECT_EQ(GameText(), "00:00");
    EXPECT_EQ(timeUps, 1);
    Seconds(3);
    EXPECT_EQ(timeUps, 1);
    EXPECT_EQ(timer->MaxTime(), 0);
}

TEST_F(TimerTest, GameTimerStandsStillWhilePausedAndTakesAddedTime) {
    UI_TimerGame* timer = UI_TimerGame::Instance();
    timer->Show(20);
    // The extra half second keeps the checks away from the moment a second is counted: 2.5 s takes
    // two off, so 18 shows.
    Seconds(2.5);
    EXPECT_EQ(GameText(), "00:18");
    timer->Pause(true);
    Seconds(5);
    EXPECT_EQ(GameText(), "00:18");
    timer->Pause(false);
    Seconds(1);
    EXPECT_EQ(GameText(), "00:17");
    timer->AddTime(10);
    // MaxTime is what is left, not the length given to Show: 20 less the 3 counted seconds plus 10
    // is 27.
    EXPECT_EQ(timer->MaxTime(), 27);
    Seconds(1.1);
    EXPECT_EQ(GameText(), "00:26");
    timer->Stop();
    Seconds(3);
    EXPECT_EQ(GameText(), "00:26");
    EXPECT_EQ(timeUps, 0);
}

TEST_F(TimerTest, StartCountdownClosesWithTheChatAndIsSpent) {
    UI_TimerStart* start = UI_TimerStart::Instance();
    // The texts below count down from 3, so another starting value ends the test here.
    ASSERT_EQ(start->TimeStart, 3);
    UI_Chat::Instance()->Show();
    ASSERT_TRUE(UI_Chat::Instance()->Panel->ActiveSelf());
    start->Show();
    EXPECT_EQ(StartText(), "Game will start in <color=yellow>00:03");
    Seconds(1);
    EXPECT_EQ(StartText(), "Game will start in <color=yellow>00:02");
    Seconds(1);
    EXPECT_EQ(StartText(), "Game will start in <color=yellow>00:01");
    EXPECT_TRUE(Visible("UI_TimerStart", "Panel"));
    Seconds(1);
    EXPECT_EQ(StartText(), "Game will start in <color=yellow>00:00");
    EXPECT_FALSE(Visible("UI_TimerStart", "Panel"));
    EXPECT_FALSE(UI_Chat::Instance()->Panel->ActiveSelf());

    start->Show();  // the time is spent: one second, then gone
    EXPECT_TRUE(Visible("UI_TimerStart", "Panel"));
    Seconds(1);
    EXPECT_FALSE(Visible("UI_TimerStart", "Panel"));
}

}  // namespace
