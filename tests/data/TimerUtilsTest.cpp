/*
 * Checks the timers that keep their state as text in PlayerPrefs: a countdown, a gift once per
 * calendar day, a gift offered until taken, and a stopwatch. The tests move the fixture's clock,
 * call the timer again and compare both what it reports and what it stored. Each timer keeps its
 * own text form, and text that cannot be read must restart the timer instead of blocking it. Since
 * the state outlives a single call, the order of clock changes and calls within a test matters.
 */
#include <string>
#include <vector>

#include "DataFixture.h"
#include "framework/TimerUtils.h"

using engine::DateTime;
using engine::PlayerPrefs;

namespace {

class TimerUtilsTest : public DataFixture {
protected:
    static constexpr const char* Key = "gift_key";

    // Asks for the daily gift the given number of times at the current clock and returns how often
    // the callback ran. With several calls, a result of 1 shows that the first one stored the day.
    int Gifts(int calls = 1) {
        int given = 0;
        for (int i = 0; i < calls; ++i)
            TimerUtils::DailyGift(Key, [&](const std::string& key) {
                EXPECT_EQ(key, Key);
                ++given;
            });
        return given;
    }

    struct Report {
        int Left = 0;
        bool Ended = false;
        int Calls = 0;
    };
    // Makes one countdown call and gathers what its two callbacks report. A call without a stored
    // start also starts the countdown. The lambdas refer to the local report, so they must run
    // before CountDownTime returns.
    static Report Countdown(int time = 1800) {
        Report report;
        TimerUtils::CountDownTime(
            "spin_time_key", time,
            [&](const std::string&, int left) {
                report.Left = left;
                ++report.Calls;
            },
            [&](const std::string&) { report.Ended = true; });
        return report;
    }
};

TEST_F(TimerUtilsTest, CountdownReportsWholeSecondsLeftAndItsEnd) {
    struct Case {
        double After;
        int Left;
        bool Ended;
    };
    // The time left is 1800 less the whole seconds passed, while the end is judged on the exact
    // time. So 1799.5 s still leaves 1, 1800 s leaves 0 but has not ended, 1800.5 s leaves 0 and
    // has ended, and 1801 s gives -1.
    const Case cases[] = {{0, 1800, false}, {0.9, 1800, false}, {1799.5, 1, false}, {1800, 0, false}, {1800.5, 0, true}, {1801, -1, true}};
    for (const Case& c : cases) {
        // Each case needs its own start: a stored one would carry over and the elapsed times would
        // add up.
        PlayerPrefs::DeleteKey("spin_time_key");
        SetNow(Start);
        Countdown();  // starts it
        AdvanceSeconds(c.After);
        Report report = Countdown();
        EXPECT_EQ(report.Calls, 1);
        EXPECT_EQ(report.Left, c.Left) << c.After << " s";
        EXPECT_EQ(report.Ended, c.Ended) << c.After << " s";
    }
}

TEST_F(TimerUtilsTest, CountdownStartIsStoredAsTicks) {
    Countdown();
    EXPECT_EQ(PlayerPrefs::GetString("spin_time_key"), std::to_string(Start.Ticks()));
    AdvanceSeconds(60);
    TimerUtils::InitCountdown("spin_time_key");  // already running: kept
    // 1800 - 60 = 1740 shows that InitCountdown did not move the running start.
    EXPECT_EQ(Countdown().Left, 1740);
    TimerUtils::ResetCountDown("spin_time_key");
    EXPECT_EQ(Countdown().Left, 1800);
    TimerUtils::DeleteCountDown("spin_time_key");
    // Resetting moves an existing start to now but must not create one.
    TimerUtils::ResetCountDown("spin_time_key");  // nothing stored: nothing to reset
    EXPECT_FALSE(PlayerPrefs::HasKey("spin_time_key"));
}

// Parsing takes the whole text or nothing: reading 12 out of "12x" or " 12" would give a start
// long ago and an ended countdown. A start one hour ahead is readable but is also replaced by the
// current time.
TEST_F(TimerUtilsTest, UnreadableOrFutureCountdownStartRestartsIt) {
    const std::vector<std::string> texts{"abc",
                                         "-5",
                                         "12x",
                                         " 12",
                                         "99999999999999999999",
                                         "3155378976000000000",
                                         std::to_string(Start.AddSeconds(3600).Ticks())};
    for (const std::string& text : texts) {
        PlayerPrefs::SetString("spin_time_key", text);
        Report report = Countdown();
        EXPECT_EQ(report.Left, 1800) << text;
        EXPECT_FALSE(report.Ended) << text;
        EXPECT_EQ(PlayerPrefs::GetString("spin_time_key"), std::to_string(Start.Ticks())) << text;
    }
    EXPECT_TRUE(Warned("spin_time_key"));
}

// What counts is the date and not 24 hours: one second before midnight gives nothing, two seconds
// later there is a gift. Days missed are not made up.
TEST_F(TimerUtilsTest, DailyGiftGivesOncePerCalendarDay) {
    EXPECT_EQ(Gifts(3), 1);  // very first call
    SetNow({2024, 3, 5, 23, 59, 59, 0});
    EXPECT_EQ(Gifts(), 0);
    SetNow({2024, 3, 6, 0, 0, 1, 0});
    EXPECT_EQ(Gifts(2), 1);
    SetNow({2024, 3, 9, 12, 0, 0, 0});  // three days away: still one
    EXPECT_EQ(Gifts(2), 1);
    EXPECT_EQ(PlayerPrefs::GetString(Key), "Saturday, 09 March 2024");
}

TEST_F(TimerUtilsTest, TurningTheClockBackGivesNothingExtra) {
    EXPECT_EQ(Gifts(), 1);
    SetNow({2024, 3, 1, 9, 0, 0, 0});
    // Gives nothing, but the call replaces the stored 5 March with the 1st. Without that, the 2nd
    // would still lie before the stored day and give no gift.
    EXPECT_EQ(Gifts(2), 0);
    SetNow({2024, 3, 1, 23, 0, 0, 0});
    EXPECT_EQ(Gifts(), 0);
    SetNow({2024, 3, 2, 9, 0, 0, 0});  // the stored day counted as the 1st: the 2nd is a new day
    EXPECT_EQ(Gifts(), 1);
}

// A clock set forward and back again: the day gifts and the free-spin countdown both treat what
// was stored "in the future" as now, so neither locks the player out until the real date catches up.
TEST_F(TimerUtilsTest, AClockSetForwardLocksNeitherTheDayGiftNorTheCountdown) {
    EXPECT_EQ(Gifts(), 1);
    SetNow({2024, 3, 20, 10, 0, 0, 0});  // forward by two weeks
    EXPECT_EQ(Gifts(), 1);
    Countdown();  // a free spin taken "on the 20th"
    EXPECT_EQ(PlayerPrefs::GetString("spin_time_key"), std::to_string(Now().Ticks()));

    SetNow({2024, 3, 5, 18, 0, 0, 0});  // back to the real date
    // The stored 20 March lies ahead, so the day is set back to the 5th without a gift; the
    // countdown likewise restarts at 18:00.
    EXPECT_EQ(Gifts(), 0);
    Report report = Countdown();
    EXPECT_EQ(report.Left, 1800);
    EXPECT_FALSE(report.Ended);
    EXPECT_EQ(PlayerPrefs::GetString(Key), "Tuesday, 05 March 2024");

    SetNow({2024, 3, 6, 8, 0, 0, 0});  // the next real day
    EXPECT_EQ(Gifts(2), 1);
    // The countdown restarted at 18:00 the day before, so 14 hours have passed, well over its 1800
    // s.
    EXPECT_TRUE(Countdown().Ended);
}

// The texts fail for different reasons, among them a foreign language, a day that does not exist
// and a two-digit year. The first call gives a gift and overwrites the text with a readable date,
// so the next two give nothing.
TEST_F(TimerUtilsTest, UnreadableStoredDayCountsAsNewOnceThenReadsBack) {
    const std::vector<std::string> texts{"yesterday", "Dienstag, 05 März 2024", "Tuesday, 30 February 2024",
                                         "Tuesday, 05 March 24", "05/03/2024"};
    for (const std::string& text : texts) {
        PlayerPrefs::SetString(Key, text);
        EXPECT_EQ(Gifts(3), 1) << text;
        EXPECT_TRUE(TimerUtils::ParseLongDate(PlayerPrefs::GetString(Key)).has_value());
    }
    EXPECT_TRUE(Warned(Key));
}

// Asking does not mark the gift as taken; only SetGiftInDayReceived does, by setting a second key,
// the name plus "_a", to 1. The first ask on a new day puts it back to 0.
TEST_F(TimerUtilsTest, GiftInDayCallsBackUntilTakenAndAgainNextDay) {
    int calls = 0;
    auto ask = [&] { TimerUtils::GiftInDay(Key, [&](const std::string&) { ++calls; }); };
    ask();
    EXPECT_EQ(calls, 1) << "at most one call per ask";
    ask();
    EXPECT_EQ(calls, 2) << "not taken yet";
    TimerUtils::SetGiftInDayReceived(Key);
    EXPECT_EQ(PlayerPrefs::GetInt("gift_key_a"), 1);
    ask();
    EXPECT_EQ(calls, 2);
    SetNow({2024, 3, 6, 8, 0, 0, 0});
    ask();
    EXPECT_EQ(calls, 3);
    // The default of -1 tells a flag that was set to 0 from one that was removed.
    EXPECT_EQ(PlayerPrefs::GetInt("gift_key_a", -1), 0);
}

TEST_F(TimerUtilsTest, TimeGameMeasuresFromTheStoredTime) {
    EXPECT_EQ(TimerUtils::GetTimeGame(Key).count(), 0);
    TimerUtils::SetTimeGame(Key);
    EXPECT_EQ(PlayerPrefs::GetString(Key), "03/05/2024 14:07:09");
    AdvanceSeconds(90.5);
    TimerUtils::SetTimeGame(Key);  // kept
    EXPECT_EQ(TimerUtils::GetTimeGame(Key).count(), 90500);
    // The stored text holds whole seconds only. This half second brings the clock from 90.5 to 91
    // s, so the reset loses no fraction and the next reading is exactly 1000 ms.
    AdvanceSeconds(0.5);
    TimerUtils::ResetTimeGame(Key);
    AdvanceSeconds(1);
    EXPECT_EQ(TimerUtils::GetTimeGame(Key).count(), 1000);

    PlayerPrefs::SetString(Key, "13/45/2024 99:00:00");
    // An unreadable time reads as 0 and is replaced by the current one, which is why 2 s later the
    // result is 2000.
    EXPECT_EQ(TimerUtils::GetTimeGame(Key).count(), 0);
    AdvanceSeconds(2);
    EXPECT_EQ(TimerUtils::GetTimeGame(Key).count(), 2000);
    EXPECT_TRUE(Warned(Key));
}

// Writing and reading must be exact opposites, down to a date that exists only in leap years. The
// long date drops the time of day, so it reads back as the date alone. Parsing is strict: 29
// February 2023, a trailing space and a month without its leading zero are all refused.
TEST(TimerFormatsTest, StoredFormsReadBack) {
    const DateTime leapDay{2024, 2, 29, 23, 59, 58, 0};
    EXPECT_EQ(TimerUtils::LongDateText(leapDay), "Thursday, 29 February 2024");
    EXPECT_EQ(TimerUtils::ParseLongDate("Thursday, 29 February 2024"), leapDay.Date());
    EXPECT_EQ(TimerUtils::TimeGameText(leapDay), "02/29/2024 23:59:58");
    EXPECT_EQ(TimerUtils::ParseTimeGame("02/29/2024 23:59:58"), leapDay);
    EXPECT_EQ(TimerUtils::ParseTicks(TimerUtils::TicksText(leapDay)), leapDay);
    EXPECT_EQ(TimerUtils::LongDateText({1, 1, 1}), "Monday, 01 January 0001");
    EXPECT_FALSE(TimerUtils::ParseLongDate("Thursday, 29 February 2023"));
    EXPECT_FALSE(TimerUtils::ParseLongDate("Thursday, 29 February 2024 "));
    EXPECT_FALSE(TimerUtils::ParseTimeGame("2/29/2024 23:59:58"));
}

}  // namespace
