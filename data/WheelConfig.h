#pragma once
#include "game/GameEnum.h"

// A prize sector of the lucky wheel.
struct WheelConfig {
    int Id = 0;
    GameEnum::ItemType Type = GameEnum::ItemType::Gold;
    int Amount = 0;     // gold or diamonds; 1 for skin and box sectors
    int DataTemp = -1;  // skin or box id the sector offers now; -1 before the wheel is laid out
};
