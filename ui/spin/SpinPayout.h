#pragma once
#include "data/WheelPayout.h"

// Shows what the wheel paid (WheelModels pays it): the counters again, then the reward popup.
struct SpinPayout {
    static void Show(const WheelPayout& payout);
};
