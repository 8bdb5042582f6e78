#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

// A local calendar date and time of day, as the player's clock shows it.
struct DateTime {
    int Year = 1, Month = 1, Day = 1;
    int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;

    // 100-nanosecond ticks since 0001-01-01 00:00:00 (proleptic Gregorian), as stored by the game.
    int64_t Ticks() const;
    static DateTime FromTicks(int64_t ticks);
    int DayOfWeek() const;  // 0 = Sunday
    DateTime Date() const;  // midnight of the same day
    double TotalSecondsSince(const DateTime& earlier) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(int days) const;
    bool operator==(const DateTime&) const = default;
    auto operator<=>(const DateTime& other) const { return Ticks() <=> other.Ticks(); }
};

// Where the game reads "now" from. Tests replace the source to move time at will.
class Clock {
public:
    using Source = std::function<std::chrono::system_clock::time_point()>;
    static DateTime Now();  // local time
    static DateTime UtcNow();
    static std::chrono::system_clock::time_point SystemNow();
    static void SetSource(Source source);
    static void ResetSource();
    // A fixed local time for tests; equivalent to a source that always returns it.
    static void SetFixedLocal(const DateTime& local);
    static DateTime ToLocal(std::chrono::system_clock::time_point t);
};

}  // namespace engine
