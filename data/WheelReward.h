#pragma once
#include "game/GameEnum.h"

// A spin milestone: pays once when enough spins are completed.
struct WheelReward {
    int Id = 0;
    GameEnum::ItemType Type = GameEnum::ItemType::Gold;
    int Data = 0;        // amount for currencies, skin id for a skin
    int NumberSpin = 0;  // completed spins needed
};
