#pragma once
#include <vector>

struct WheelData {
    bool IsCanSpin = false;              // a free spin is available
    int NumberWheel = 0;                 // completed spins, free or paid; never reset
    std::vector<int> WheelRewardOwners;  // claimed milestone ids
    bool operator==(const WheelData&) const = default;
};
