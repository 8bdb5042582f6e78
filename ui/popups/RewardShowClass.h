#pragma once
#include "game/GameEnum.h"

// One prize shown by the reward popup: an amount for gold and diamonds, an id for skins and boxes.
struct RewardShowClass {
    GameEnum::ItemType Type = GameEnum::ItemType::Gold;
    int Data = 0;
};
