/*
 * Converts between calendar fields and a 64-bit tick count, and supplies the current time from a
 * replaceable source. DateTime arithmetic turns the fields into ticks, changes them with
 * saturating helpers and turns the result back into fields, which also normalises odd values such
 * as month 13. UtcNow and SystemNow read the source directly, while Now prefers a fixed local time
 * if one is set. The source and the fixed time share one static state without a lock.
 */
#include "engine/core/Clock.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <optional>
#include <utility>

namespace engine {

namespace {

constexpr int64_t TicksPerMillisecond = 10'000;
constexpr int64_t TicksPerSecond = 10'000'000;
constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t UnixEpochDays = 719'162;
// 9999-12-31 23:59:59.9999999, the last tick the saved format knows.
constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;

// Out-of-range dates (a corrupted save, a huge AddDays) saturate instead of overflowing: tick
// arithmetic is checked, a result past the 64-bit range stays at its end, and ClampTicks brings
// it into the format's range.
int64_t ClampTicks(int64_t ticks) {
    if (ticks < 0) return 0;
    if (ticks > MaxTicks) return MaxTicks;
    return ticks;
}

int64_t Add(int64_t a, int64_t b) {
    int64_t r;
    // A sum can overflow only when both operands have the same sign, so the sign of b alone tells
    // which end was passed.
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? INT64_MAX : INT64_MIN;
    return r;
}

int64_t Mul(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_mul_overflow(a, b, &r)) return (a < 0) != (b < 0) ? INT64_MIN : INT64_MAX;
    return r;
}

// Rounds towards negative infinity, where plain division truncates towards zero: FloorDiv(-1, 12)
// is -1, not 0. The date code relies on this for months below 1 and years before 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date; the day may lie outside its month.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Carries months outside 1 to 12 into the year: month 14 of 2023 becomes month 2 of 2024, and
    // month 0 becomes month 12 of the year before.
    y += FloorDiv(m - 1, 12);
    m = m - 1 - FloorDiv(m - 1, 12) * 12 + 1;
    // Years are counted from March, so a leap day falls at the end of its year and needs no
    // special case. 1970-01-01 becomes year 1969 with era 4, yoe 369, doy 306 and doe 135080; 4 *
    // 146097 + 135080 - 719468 gives 0.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146'097 + doe - 719'468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719'468;
    const int64_t era = FloorDiv(z, 146'097);
    const int64_t doe = z - era * 146'097;
    // The corrections take out leap days so that dividing by 365 gives the year within the era. On
    // the last day, doe 146096, the sum is 146096 - 100 + 4 - 1 = 145999, giving year 399; without
    // the last term it would be 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

int64_t TicksOf(std::chrono::system_clock::time_point t) {
    using Tick = std::chrono::duration<int64_t, std::ratio<1, TicksPerSecond>>;
    // Floor, not a truncating cast, so that instants before 1970 also round to the earlier tick.
    const auto sinceEpoch = std::chrono::floor<Tick>(t.time_since_epoch()).count();
    return ClampTicks(Add(UnixEpochDays * TicksPerDay, sinceEpoch));
}

std::chrono::system_clock::time_point TimePointOfUtcTicks(int64_t ticks) {
    using Tick = std::chrono::duration<int64_t, std::ratio<1, TicksPerSecond>>;
    const auto sinceEpoch = Tick(ticks - UnixEpochDays * TicksPerDay);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

Clock::Source DefaultSource() {
    return [] { return std::chrono::system_clock::now(); };
}

struct ClockState {
    Clock::Source Current = DefaultSource();
    // Kept so Now() returns exactly what a test asked for, even where the local time is ambiguous.
    std::optional<DateTime> FixedLocal;
};

// Built on first use, so it is ready even if another file's static initialiser asks for the time.
ClockState& State() {
    static ClockState state;
    return state;
}

}  // namespace

int64_t DateTime::Ticks() const {
    const int64_t days = DaysFromCivil(Year, Month, Day) + UnixEpochDays;
    // Hours, minutes and seconds of an int each fit in 64 bits as seconds; only ticks can overflow.
    const int64_t seconds = int64_t{Hour} * 3600 + int64_t{Minute} * 60 + Second;
    return ClampTicks(Add(Add(Mul(days, TicksPerDay), Mul(seconds, TicksPerSecond)),
                          int64_t{Millisecond} * TicksPerMillisecond));
}

DateTime DateTime::FromTicks(int64_t ticks) {
    // After clamping, ticks are never negative, so the plain / and % below split day and time of
    // day correctly.
    ticks = ClampTicks(ticks);
    DateTime result;
    CivilFromDays(ticks / TicksPerDay - UnixEpochDays, result.Year, result.Month, result.Day);
    const int64_t inDay = ticks % TicksPerDay;
    const int64_t seconds = inDay / TicksPerSecond;
    result.Hour = static_cast<int>(seconds / 3600);
    result.Minute = static_cast<int>(seconds / 60 % 60);
    result.Second = static_cast<int>(seconds % 60);
    result.Millisecond = static_cast<int>(inDay % TicksPerSecond / TicksPerMillisecond);
    return result;
}

// Day 0 gives (0 + 1) % 7 = 1, Monday; 1970-01-01 is day 719162 and gives 4, Thursday.
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((Ticks() / TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    const int64_t ticks = Ticks();
    return FromTicks(ticks - ticks % TicksPerDay);
}

double DateTime::TotalSecondsSince(const DateTime& earlier) const {
    return static_cast<double>(Ticks() - earlier.Ticks()) / TicksPerSecond;
}

DateTime DateTime::AddSeconds(double seconds) const {
    if (!std::isfinite(seconds)) return FromTicks(Ticks());
    // Rounded to the millisecond, the resolution a DateTime holds.
    const double ms = std::round(seconds * 1000.0);
    // Converting a double beyond the int64_t range is undefined, so the shift is bounded first.
    // The limit is longer than the whole supported range, so a larger shift still ends at the
    // first or last date.
    constexpr double limit = static_cast<double>(MaxTicks / TicksPerMillisecond) + 1.0;
    const double clamped = ms < -limit ? -limit : (ms > limit ? limit : ms);
    return FromTicks(ClampTicks(Add(Ticks(), Mul(static_cast<int64_t>(clamped), TicksPerMillisecond))));
}

DateTime DateTime::AddDays(int days) const {
    return FromTicks(ClampTicks(Add(Ticks(), Mul(days, TicksPerDay))));
}

DateTime Clock::Now() {
    ClockState& state = State();
    if (state.FixedLocal) return *state.FixedLocal;
    return ToLocal(state.Current());
}

DateTime Clock::UtcNow() {
    return DateTime::FromTicks(TicksOf(SystemNow()));
}

std::chrono::system_clock::time_point Clock::SystemNow() {
    return State().Current();
}

void Clock::SetSource(Source source) {
    ClockState& state = State();
    // An empty source selects the system clock, which is how ResetSource works. The fixed local
    // time must go too, or Now() would keep returning it and ignore the new source.
    state.Current = source ? std::move(source) : DefaultSource();
    state.FixedLocal.reset();
}

void Clock::ResetSource() {
    SetSource(nullptr);
}

void Clock::SetFixedLocal(const DateTime& local) {
    const DateTime normalised = DateTime::FromTicks(local.Ticks());
    std::tm parts{};
    parts.tm_year = normalised.Year - 1900;
    parts.tm_mon = normalised.Month - 1;
    parts.tm_mday = normalised.Day;
    parts.tm_hour = normalised.Hour;
    parts.tm_min = normalised.Minute;
    parts.tm_sec = normalised.Second;
    // A negative value makes mktime work out for itself whether daylight saving time applies.
    parts.tm_isdst = -1;
    parts.tm_wday = -1;  // mktime sets it on success; -1 alone is a valid time
    const std::time_t seconds = std::mktime(&parts);
    std::chrono::system_clock::time_point point;
    if (parts.tm_wday < 0) {
        // mktime cannot place it (far past or future): read the local time as UTC instead.
        point = TimePointOfUtcTicks(normalised.Ticks());
    } else {
        point = std::chrono::system_clock::from_time_t(seconds) +
                std::chrono::milliseconds(normalised.Millisecond);
    }
    ClockState& state = State();
    // Both are set together: the source serves UtcNow and SystemNow, the stored fields serve Now.
    state.Current = [point] { return point; };
    state.FixedLocal = normalised;
}

DateTime Clock::ToLocal(std::chrono::system_clock::time_point t) {
    const auto sinceEpoch = t.time_since_epoch();
    // Floor keeps the remainder between 0 and 999 ms before 1970 as well: -1 ms becomes second -1
    // plus 999 ms.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch - seconds);
    const std::time_t raw = static_cast<std::time_t>(seconds.count());
    std::tm parts{};
    if (localtime_r(&raw, &parts) == nullptr) return DateTime::FromTicks(TicksOf(t));
    DateTime result;
    result.Year = parts.tm_year + 1900;
    result.Month = parts.tm_mon + 1;
    result.Day = parts.tm_mday;
    result.Hour = parts.tm_hour;
    result.Minute = parts.tm_min;
    // A leap second may be reported as 60; it is held at 59 so the time does not roll into the
    // next minute.
    result.Second = parts.tm_sec > 59 ? 59 : parts.tm_sec;
    result.Millisecond = static_cast<int>(ms.count());
    return result;
}

}  // namespace engine
