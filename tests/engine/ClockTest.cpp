/*
 * Checks calendar dates, their conversion to ticks, and the replaceable clock behind them. A tick
 * is 100 nanoseconds, counted from 1 January of year 1, while a DateTime holds whole milliseconds.
 * The tick tests compare both directions with known values and with a calendar walked by simple
 * helpers here, so the engine's formulas are not checked against themselves. The clock tests
 * replace the process-wide time source and the time zone, and their fixture puts both back.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

using engine::Clock;
using engine::DateTime;

namespace {

// 86,400 seconds of 10,000,000 ticks each.
constexpr int64_t TicksPerDay = 864'000'000'000;

DateTime Make(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return DateTime{y, mo, d, h, mi, s, ms};
}

// 1900 is not a leap year, 2000 is, and so is 2024.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Months count from 1, hence the index m - 1; a month outside 1 to 12 would read past the table.
int DaysIn(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// A date with its tick count and weekday, where Sunday is 0: 1 January 1970, a Thursday, has 4.
struct TickCase {
    DateTime Date;
    int64_t Ticks;
    int DayOfWeek;
};

}  // namespace

TEST(ClockTicks, MatchKnownValues) {
    const TickCase cases[] = {
        {Make(1, 1, 1), 0, 1},
        {Make(1, 12, 31), 314'496'000'000'000, 1},
        {Make(1900, 3, 1), 599'317'056'000'000'000, 4},
        {Make(1970, 1, 1), 621'355'968'000'000'000, 4},
        {Make(2000, 2, 29, 12, 34, 56, 789), 630'874'244'967'890'000, 2},
        {Make(2024, 1, 1), 638'396'640'000'000'000, 1},
        {Make(9999, 12, 31, 23, 59, 59, 999), 3'155'378'975'999'990'000, 5},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Date.Year) + "-" + std::to_string(c.Date.Month) + "-" + std::to_string(c.Date.Day));
        EXPECT_EQ(c.Date.Ticks(), c.Ticks);
        EXPECT_EQ(DateTime::FromTicks(c.Ticks), c.Date);
        EXPECT_EQ(c.Date.DayOfWeek(), c.DayOfWeek);
    }
}

// Walks the calendar day by day against the month lengths and the leap rule.
TEST(ClockTicks, EveryDayFollowsTheCalendar) {
    DateTime expected = Make(1, 1, 1);
    int64_t ticks = 0;
    int weekDay = 1;
    // The last day compared is 31 December 9999. After it only the plain counter moves on to year
    // 10000, which ends the loop without asking DateTime for it.
    while (expected.Year <= 9999) {
        // Checked where the ranges end and around today; the walk itself runs through every day.
        const bool checked = expected.Year <= 800 || (expected.Year >= 1895 && expected.Year <= 2105) ||
                             expected.Year >= 9600;
        const DateTime actual = checked ? DateTime::FromTicks(ticks) : expected;
        // FAIL leaves the test at the first wrong day; a mistake in the leap rule would otherwise
        // be reported again for every day after it.
        if (checked && (actual != expected || expected.Ticks() != ticks || actual.DayOfWeek() != weekDay)) {
            FAIL() << "ticks " << ticks << ": got " << actual.Year << "-" << actual.Month << "-" << actual.Day
                   << " (weekday " << actual.DayOfWeek() << "), expected " << expected.Year << "-"
                   << expected.Month << "-" << expected.Day << " (weekday " << weekDay << ")";
        }
        ticks += TicksPerDay;
        weekDay = (weekDay + 1) % 7;
        // The day is raised before the comparison, so on 28 February 2023 it becomes 29, exceeds
        // 28 and rolls over to 1 March.
        if (++expected.Day > DaysIn(expected.Year, expected.Month)) {
            expected.Day = 1;
            if (++expected.Month > 12) {
                expected.Month = 1;
                ++expected.Year;
            }
        }
    }
}

TEST(ClockTicks, TimeOfDayRoundTrips) {
    const DateTime day = Make(2023, 7, 15);
    for (int ms : {0, 1, 999, 43'200'000, 86'399'999}) {
        // Widened before multiplying: 86,399,999 times 10,000 does not fit in 32 bits.
        const DateTime t = DateTime::FromTicks(day.Ticks() + int64_t{ms} * 10'000);
        EXPECT_EQ(t.Ticks() - day.Ticks(), int64_t{ms} * 10'000);
        EXPECT_EQ(t.Date(), day);
        EXPECT_EQ(((t.Hour * 60 + t.Minute) * 60 + t.Second) * 1000 + t.Millisecond, ms);
    }
    // Sub-millisecond ticks are below what a DateTime holds.
    EXPECT_EQ(DateTime::FromTicks(day.Ticks() + 9'999), day);
}

TEST(ClockArithmetic, AddAndDifference) {
    // 59.5 seconds plus 0.75 gives 60.25, which carries through minute, hour, day, month and year.
    EXPECT_EQ(Make(2023, 12, 31, 23, 59, 59, 500).AddSeconds(0.75), Make(2024, 1, 1, 0, 0, 0, 250));
    EXPECT_EQ(Make(2024, 1, 1).AddSeconds(-1), Make(2023, 12, 31, 23, 59, 59));
    // AddSeconds rounds to whole milliseconds: 0.4 ms disappears here, and 0.6 ms on the next line
    // becomes 1.
    EXPECT_EQ(Make(2024, 1, 1).AddSeconds(0.0004), Make(2024, 1, 1));
    EXPECT_EQ(Make(2024, 1, 1).AddSeconds(0.0006), Make(2024, 1, 1, 0, 0, 0, 1));
    EXPECT_EQ(Make(2024, 3, 1, 8).AddDays(-1), Make(2024, 2, 29, 8));
    EXPECT_EQ(Make(2023, 3, 1).AddDays(-1), Make(2023, 2, 28));
    // 29 February 2024 lies in between, so it takes 366 days to reach the same date a year later.
    EXPECT_EQ(Make(2024, 2, 28).AddDays(366), Make(2025, 2, 28));
    EXPECT_DOUBLE_EQ(Make(2024, 1, 2, 0, 0, 1, 500).TotalSecondsSince(Make(2024, 1, 1)), 86'401.5);
    EXPECT_DOUBLE_EQ(Make(2024, 1, 1).TotalSecondsSince(Make(2024, 1, 2)), -86'400.0);
    EXPECT_EQ(Make(2024, 5, 6, 13, 14, 15, 16).Date(), Make(2024, 5, 6));
    EXPECT_LT(Make(2024, 5, 6, 0, 0, 0, 1), Make(2024, 5, 6, 0, 0, 0, 2));
}

// Results outside years 1 to 9999 stop at the nearest end instead of wrapping around, even for the
// largest int fields and huge doubles.
TEST(ClockArithmetic, OutOfRangeSaturates) {
    EXPECT_EQ(DateTime::FromTicks(-1), Make(1, 1, 1));
    EXPECT_EQ(Make(1, 1, 1).AddSeconds(-10), Make(1, 1, 1));
    EXPECT_EQ(Make(2024, 1, 1).AddDays(INT_MAX), Make(9999, 12, 31, 23, 59, 59, 999));
    EXPECT_EQ(Make(2024, 1, 1).AddSeconds(1e300), Make(9999, 12, 31, 23, 59, 59, 999));
    // Ticks stops at the very last tick of year 9999. That is 9'999 ticks past the last whole
    // millisecond, the finest step a DateTime can show.
    EXPECT_EQ(Make(INT_MAX, INT_MAX, INT_MAX, INT_MAX).Ticks(), Make(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9'999);
    // NaN has no direction to saturate in, so it leaves the date unchanged.
    EXPECT_EQ(Make(2024, 1, 1).AddSeconds(std::numeric_limits<double>::quiet_NaN()), Make(2024, 1, 1));
    EXPECT_EQ(Make(INT_MIN, INT_MIN, INT_MIN, INT_MIN).Ticks(), 0);
    EXPECT_EQ(Make(2024, 1, 1).AddDays(INT_MIN), Make(1, 1, 1));
    EXPECT_EQ(Make(2024, 1, 1).AddSeconds(-1e300), Make(1, 1, 1));
    // Fields out of their own range still add up exactly while the total is in range.
    EXPECT_EQ(Make(10000, 1, 1, -24).Ticks(), Make(9999, 12, 31).Ticks());
    EXPECT_EQ(Make(2024, 1, 1, 0, 0, 0, -1).Ticks(), Make(2023, 12, 31, 23, 59, 59, 999).Ticks());
}

// A fixed zone three hours ahead of UTC, no daylight saving: results do not depend on the machine.
class ClockSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string, because the pointer from getenv may no longer be valid once setenv
        // changes the variable.
        if (const char* tz = std::getenv("TZ")) _savedTz = tz;
        // The sign in a POSIX zone text is the reverse of the usual one: -3 means three hours
        // ahead of UTC. tzset then makes the C library take up the new value.
        setenv("TZ", "XST-3", 1);
        tzset();
    }
    void TearDown() override {
        // The source is shared by the whole process, so a fixed time left behind would reach the
        // tests that run later.
        Clock::ResetSource();
        if (_savedTz) setenv("TZ", _savedTz->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all. TearDown then removes the variable, since an empty TZ does
    // not mean the same as none.
    std::optional<std::string> _savedTz;
};

TEST_F(ClockSourceTest, SourceDrivesLocalAndUtc) {
    const auto epoch = std::chrono::system_clock::from_time_t(0) + std::chrono::milliseconds(1'250);
    Clock::SetSource([epoch] { return epoch; });
    EXPECT_EQ(Clock::SystemNow(), epoch);
    EXPECT_EQ(Clock::UtcNow(), Make(1970, 1, 1, 0, 0, 1, 250));
    EXPECT_EQ(Clock::Now(), Make(1970, 1, 1, 3, 0, 1, 250));
    // Four hours back from 00:00:01.250 UTC and three forward for the zone gives 23:00:01.250 on
    // the day before, so times before 1970 have to work too.
    EXPECT_EQ(Clock::ToLocal(epoch - std::chrono::hours(4)), Make(1969, 12, 31, 23, 0, 1, 250));
}

TEST_F(ClockSourceTest, FixedLocalIsConsistentEverywhere) {
    const DateTime local = Make(2024, 2, 29, 1, 30, 5, 42);
    Clock::SetFixedLocal(local);
    EXPECT_EQ(Clock::Now(), local);
    // 01:30 local is 22:30 UTC on the day before, which makes the conversion cross midnight at the
    // end of February in a leap year.
    EXPECT_EQ(Clock::UtcNow(), Make(2024, 2, 28, 22, 30, 5, 42));
    EXPECT_EQ(Clock::ToLocal(Clock::SystemNow()), local);
    EXPECT_EQ(Clock::Now(), local);  // fixed means it does not move
}

TEST_F(ClockSourceTest, ResetReturnsToTheSystemClock) {
    Clock::SetFixedLocal(Make(2001, 1, 1));
    Clock::ResetSource();
    const auto before = std::chrono::system_clock::now();
    // The real time cannot be known in advance, so the reading is held between two direct ones
    // taken just before and after.
    const auto now = Clock::SystemNow();
    const auto after = std::chrono::system_clock::now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
    EXPECT_GT(Clock::Now().Year, 2001);
    // A later SetSource replaces a fixed time too.
    Clock::SetFixedLocal(Make(2001, 1, 1));
    Clock::SetSource([] { return std::chrono::system_clock::from_time_t(0); });
    // The source gives midnight UTC, which is 3 o'clock in the test's zone. Still seeing 2001
    // would mean that the fixed time had won.
    EXPECT_EQ(Clock::Now(), Make(1970, 1, 1, 3));
}
