#pragma once
#include "game/GameEnum.h"

// Free charges left of one booster type.
struct BoosterOwner {
    GameEnum::BoosterType Type = GameEnum::BoosterType::None;
    int NumberFree = 0;
    bool operator==(const BoosterOwner&) const = default;
};
