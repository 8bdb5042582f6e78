#pragma once
#include <vector>

#include "data/DailyRewardOwner.h"

struct DailyRewardData {
    int DayIndex = 0;  // highest unlocked day, 0 before the first
    std::vector<DailyRewardOwner> Owners;
    bool operator==(const DailyRewardData&) const = default;
};
