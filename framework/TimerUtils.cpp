/*
 * Keeps daily gifts, countdowns and elapsed times in PlayerPrefs as text and compares them with
 * the device clock. Each use has its own format: gifts store a long date in the user's language,
 * countdowns store ticks, and game times store a fixed month-first date and time. Nothing runs
 * between calls, so callers poll, and each call reads the stored text again. Text that does not
 * parse is treated as a fresh start, and so a key must not be shared between formats.
 */
#include "framework/TimerUtils.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/UserLocale.h"

using engine::Clock;
using engine::DateTime;
using engine::PlayerPrefs;

namespace {

// 9999-12-31 23:59:59.9999999, the last tick a DateTime holds.
constexpr int64_t MaxTicks = 3'155'378'975'999'999'999LL;

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be 1 to 12, as it indexes the table. IsValidDate tests it first and
// relies on && to stop there.
int DaysInMonth(int year, int month) {
    static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : Days[month - 1];
}

bool IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

// Reads minDigits to maxDigits decimal digits from the front of `text`.
bool TakeNumber(std::string_view& text, int minDigits, int maxDigits, int& out) {
    // Callers ask for at most four digits, so value cannot overflow. The text is shortened only on
    // success.
    int digits = 0, value = 0;
    while (digits < maxDigits && digits < static_cast<int>(text.size()) && text[digits] >= '0' && text[digits] <= '9')
        value = value * 10 + (text[digits++] - '0');
    if (digits < minDigits) return false;
    text.remove_prefix(static_cast<size_t>(digits));
    out = value;
    return true;
}

bool TakeLiteral(std::string_view& text, std::string_view literal) {
    if (!text.starts_with(literal)) return false;
    text.remove_prefix(literal.size());
    return true;
}

// Index of the name at the front of `text` among `count` names, taking the longest match.
template <typename NameOf>
int TakeName(std::string_view& text, int first, int count, NameOf nameOf) {
    // The longest match matters where one name begins with another: taking the shorter would leave
    // letters behind and fail the next literal. Empty names are skipped because they would match
    // anything.
    int found = -1;
    size_t foundLength = 0;
    for (int i = first; i < first + count; ++i) {
        const std::string& name = nameOf(i);
        if (!name.empty() && text.starts_with(name) && name.size() > foundLength) {
            found = i;
            foundLength = name.size();
        }
    }
    if (found >= 0) text.remove_prefix(foundLength);
    return found;
}

// Consumes the text piece by piece and accepts it only if nothing is left. "Friday, 05 January
// 2024" gives up the day name, then 5, month 1 and 2024. The weekday has to be a known name but is
// not compared with the date.
std::optional<DateTime> ParseLongDateWith(std::string_view text, const std::string& (*day)(int),
                                          const std::string& (*month)(int)) {
    int year = 0, monthIndex = 0, dayOfMonth = 0;
    if (TakeName(text, 0, 7, day) < 0) return std::nullopt;
    if (!TakeLiteral(text, ", ") || !TakeNumber(text, 1, 2, dayOfMonth) || !TakeLiteral(text, " ")) return std::nullopt;
    monthIndex = TakeName(text, 1, 12, month);
    if (monthIndex < 0 || !TakeLiteral(text, " ") || !TakeNumber(text, 4, 4, year) || !text.empty())
        return std::nullopt;
    if (!IsValidDate(year, monthIndex, dayOfMonth)) return std::nullopt;
    DateTime date;
    date.Year = year;
    date.Month = monthIndex;
    date.Day = dayOfMonth;
    return date;
}

void StoreToday(const std::string& key) { PlayerPrefs::SetString(key, TimerUtils::LongDateText(Clock::Now())); }

// Whether today is a new day for `key`: nothing stored, a later day than the stored one, or a
// stored text that no longer reads back. A stored day in the future becomes today.
bool IsNewDay(const std::string& key) {
    std::string stored = PlayerPrefs::GetString(key);
    if (stored.empty()) return true;
    std::optional<DateTime> day = TimerUtils::ParseLongDate(stored);
    if (!day) {
        engine::Log::Warning("TimerUtils: the day stored under \"", key, "\" does not read back (\"", stored,
                             "\"); counting today as a new day");
        return true;
    }
    // The time of day is cut off so that whole days are compared: a day stored late in the evening
    // is already past just after midnight.
    const DateTime today = Clock::Now().Date();
    if (*day > today) {
        // The clock was set forward and back: the stored day counts as today, so the next real day
        // is a new day again (and not only once the real date passes the stored one).
        engine::Log::Info("TimerUtils: the day stored under \"", key, "\" (\"", stored,
                          "\") is later than today; counting it as today");
        StoreToday(key);
        return false;
    }
    // When this or an earlier return gives true, nothing has been stored; the callers do that
    // through StoreToday.
    return today > *day;
}

// The stored countdown start, restarted at now when none is stored, when it does not read back
// or when it lies in the future (the clock was turned back), so a countdown never exceeds its length.
DateTime CountdownStart(const std::string& key, const DateTime& now) {
    std::string stored = PlayerPrefs::GetString(key);
    std::optional<DateTime> start = stored.empty() ? std::nullopt : TimerUtils::ParseTicks(stored);
    if (!stored.empty() && !start)
        engine::Log::Warning("TimerUtils: the countdown start under \"", key, "\" does not read back (\"", stored,
                             "\"); restarting it");
    // Writing the new start back makes later calls count from the same moment; otherwise each call
    // would begin the countdown again.
    if (!start || *start > now) {
        PlayerPrefs::SetString(key, TimerUtils::TicksText(now));
        return now;
    }
    return *start;
}

}  // namespace

void TimerUtils::DailyGift(const std::string& key, const KeyCallback& nextDayCallback) {
    if (!IsNewDay(key)) return;
    // Stored before calling back, so a call-back that asks again the same day gets nothing.
    StoreToday(key);
    if (nextDayCallback) nextDayCallback(key);
}

// Unlike DailyGift, this keeps calling back on every call of the day until SetGiftInDayReceived
// marks the gift as taken. A new day clears that mark.
void TimerUtils::GiftInDay(const std::string& key, const KeyCallback& nextDayCallback) {
    std::string takenKey = key + GiftTakenSuffix;
    bool newDay = IsNewDay(key);
    if (newDay) {
        StoreToday(key);
        PlayerPrefs::SetInt(takenKey, 0);
    }
    if ((newDay || PlayerPrefs::GetInt(takenKey) != 1) && nextDayCallback) nextDayCallback(key);
}

void TimerUtils::SetGiftInDayReceived(const std::string& key) { PlayerPrefs::SetInt(key + GiftTakenSuffix, 1); }

// Starts the countdown if none is stored, then reports the seconds left. For a time of 10, a call
// 3.7 s after the start reports 7, because the elapsed time is cut to whole seconds. At 12.5 s it
// reports -2 and calls endTimeCallback, and it does so on each later call until the key is reset
// or deleted.
void TimerUtils::CountDownTime(const std::string& key, int time, const TimeCallback& timeCallback,
                               const KeyCallback& endTimeCallback) {
    DateTime now = Clock::Now();
    DateTime start = CountdownStart(key, now);
    double elapsed = std::trunc(now.TotalSecondsSince(start));
    double left = static_cast<double>(time) - elapsed;
    // An old but readable start, such as tick 0, lies tens of billions of seconds back, and
    // casting such a value to int would be undefined. No upper limit is needed, as the start is
    // never later than now.
    if (left < std::numeric_limits<int>::min()) left = std::numeric_limits<int>::min();
    if (timeCallback) timeCallback(key, static_cast<int>(left));
    // Compares the exact times and strictly, so at precisely 10 s the seconds left are 0 but the
    // end is not reported yet.
    if (now.AddSeconds(-static_cast<double>(time)) > start && endTimeCallback) endTimeCallback(key);
}

// Leaves a readable start alone, so it can be called on every launch without restarting the
// countdown.
void TimerUtils::InitCountdown(const std::string& key) {
    std::string stored = PlayerPrefs::GetString(key);
    if (stored.empty() || !ParseTicks(stored)) PlayerPrefs::SetString(key, TicksText(Clock::Now()));
}

// Restarts only a countdown that exists; a missing key stays missing, while ResetTimeGame below
// writes in any case.
void TimerUtils::ResetCountDown(const std::string& key) {
    if (PlayerPrefs::HasKey(key)) PlayerPrefs::SetString(key, TicksText(Clock::Now()));
}

// The next CountDownTime for this key finds nothing and starts over at the full length.
void TimerUtils::DeleteCountDown(const std::string& key) { PlayerPrefs::DeleteKey(key); }

void TimerUtils::SetTimeGame(const std::string& key) {
    std::string stored = PlayerPrefs::GetString(key);
    if (stored.empty() || !ParseTimeGame(stored)) PlayerPrefs::SetString(key, TimeGameText(Clock::Now()));
}

void TimerUtils::ResetTimeGame(const std::string& key) { PlayerPrefs::SetString(key, TimeGameText(Clock::Now())); }

// With nothing stored the answer is 0 and nothing is written; unreadable text is also replaced by
// now. The stored text has no fractions, so a time set at 10:00:00.4 and read at 10:00:01 gives
// 1000 ms. If the clock was turned back past the stored time, the result is negative.
std::chrono::milliseconds TimerUtils::GetTimeGame(const std::string& key) {
    std::string stored = PlayerPrefs::GetString(key);
    if (stored.empty()) return std::chrono::milliseconds(0);
    std::optional<DateTime> time = ParseTimeGame(stored);
    DateTime now = Clock::Now();
    if (!time) {
        engine::Log::Warning("TimerUtils: the time stored under \"", key, "\" does not read back (\"", stored,
                             "\"); restarting it");
        PlayerPrefs::SetString(key, TimeGameText(now));
        return std::chrono::milliseconds(0);
    }
    return std::chrono::milliseconds(std::llround(now.TotalSecondsSince(*time) * 1000.0));
}

std::string TimerUtils::LongDateText(const DateTime& day) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", day.Day);
    char year[16];
    std::snprintf(year, sizeof year, "%04d", day.Year);
    return UserLocale::DayName(day.DayOfWeek()) + ", " + digits + " " + UserLocale::MonthName(day.Month) + " " + year;
}

// Tries the user's current language, then the invariant names. Text written in a language the user
// has since left can fail both, and IsNewDay then counts today as new.
std::optional<DateTime> TimerUtils::ParseLongDate(std::string_view text) {
    if (auto date = ParseLongDateWith(text, &UserLocale::DayName, &UserLocale::MonthName)) return date;
    return ParseLongDateWith(text, &UserLocale::InvariantDayName, &UserLocale::InvariantMonthName);
}

std::string TimerUtils::TicksText(const DateTime& time) { return std::to_string(time.Ticks()); }

std::optional<DateTime> TimerUtils::ParseTicks(std::string_view text) {
    int64_t ticks = 0;
    // from_chars would accept a leading minus, so the first character has to be a digit.
    if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // Refuses overflow, trailing characters such as in "12x", and values beyond what a DateTime
    // holds.
    if (ec != std::errc() || end != text.data() + text.size() || ticks > MaxTicks) return std::nullopt;
    return DateTime::FromTicks(ticks);
}

// Month first and independent of the locale, so it reads back after a language change: 5 January
// 2024 at 08:07:09 becomes "01/05/2024 08:07:09".
std::string TimerUtils::TimeGameText(const DateTime& t) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", t.Month, t.Day, t.Year, t.Hour, t.Minute,
                  t.Second);
    return buffer;
}

std::optional<DateTime> TimerUtils::ParseTimeGame(std::string_view text) {
    DateTime t;
    // Each field needs its exact width, so only text shaped like the output of TimeGameText
    // passes.
    if (!TakeNumber(text, 2, 2, t.Month) || !TakeLiteral(text, "/") || !TakeNumber(text, 2, 2, t.Day) ||
        !TakeLiteral(text, "/") || !TakeNumber(text, 4, 4, t.Year) || !TakeLiteral(text, " ") ||
        !TakeNumber(text, 2, 2, t.Hour) || !TakeLiteral(text, ":") || !TakeNumber(text, 2, 2, t.Minute) ||
        !TakeLiteral(text, ":") || !TakeNumber(text, 2, 2, t.Second) || !text.empty())
        return std::nullopt;
    // The digits alone would allow 30 February or 24:00:00; both are refused here.
    if (!IsValidDate(t.Year, t.Month, t.Day) || t.Hour > 23 || t.Minute > 59 || t.Second > 59) return std::nullopt;
    return t;
}
