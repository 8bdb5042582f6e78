#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"

// Day gifts and countdowns kept in the preference store under caller-chosen keys, on the engine's
// clock, so they survive restarts. A stored value that no longer reads back (hand-edited, written
// under another locale) counts as a new day or restarts the countdown, with a warning in the log.
class TimerUtils {
public:
    using KeyCallback = std::function<void(const std::string&)>;
    using TimeCallback = std::function<void(const std::string&, int)>;

    // Calls back once per new local calendar day, and on the very first call for `key`. A stored day
    // later than today (the clock was set forward, then back) counts as today.
    static void DailyGift(const std::string& key, const KeyCallback& nextDayCallback);
    // As DailyGift, and also calls back while today's gift has not been taken; at most once per call.
    static void GiftInDay(const std::string& key, const KeyCallback& nextDayCallback);
    static void SetGiftInDayReceived(const std::string& key);

    // Reports the seconds left of a countdown of `time` seconds (0 or less once over), and whether
    // it has ended. Starts the countdown when none is stored.
    static void CountDownTime(const std::string& key, int time, const TimeCallback& timeCallback,
                              const KeyCallback& endTimeCallback);
    static void InitCountdown(const std::string& key);
    static void ResetCountDown(const std::string& key);
    static void DeleteCountDown(const std::string& key);

    static void SetTimeGame(const std::string& key);
    static void ResetTimeGame(const std::string& key);
    // Now minus the stored time; zero when nothing readable is stored.
    static std::chrono::milliseconds GetTimeGame(const std::string& key);

    // Stored forms. Long date: "dddd, dd MMMM yyyy" with the locale's day and month names.
    static std::string LongDateText(const engine::DateTime& day);
    // Reads the locale's names and also the invariant English ones; empty for any other text.
    static std::optional<engine::DateTime> ParseLongDate(std::string_view text);
    // Ticks from 0001-01-01 in decimal.
    static std::string TicksText(const engine::DateTime& time);
    static std::optional<engine::DateTime> ParseTicks(std::string_view text);
    // Culture-independent "MM/dd/yyyy HH:mm:ss".
    static std::string TimeGameText(const engine::DateTime& time);
    static std::optional<engine::DateTime> ParseTimeGame(std::string_view text);

    static constexpr const char* GiftTakenSuffix = "_a";
};
