#pragma once
#include "game/GameEnum.h"

// What a spin or a milestone paid, for the reward popup: an amount, or a skin or box id.
struct WheelPayout {
    GameEnum::ItemType Type = GameEnum::ItemType::Gold;
    int Value = 0;
    bool operator==(const WheelPayout&) const = default;
};
