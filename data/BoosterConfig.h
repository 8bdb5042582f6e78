#pragma once
#include "game/GameEnum.h"

// A booster and its starting stock of free charges.
struct BoosterConfig {
    GameEnum::BoosterType Type = GameEnum::BoosterType::None;
    int NumberFree = 0;
};
