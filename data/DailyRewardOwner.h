/*
 * One calendar day and whether its reward was claimed.
 */
#pragma once

struct DailyRewardOwner {
    int Day = 0;  // 1 to 7
    bool IsClaim = false;
    bool operator==(const DailyRewardOwner&) const = default;
};
