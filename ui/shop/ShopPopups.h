#pragma once
#include "game/GameEnum.h"

// The popups the home screens open after a purchase, a prize or a lack of currency. A popup that
// is not in the scene is reported, never created empty.
struct ShopPopups {
    static void ShowReward(GameEnum::ItemType type, int data);
    static void ShowClaimCost(GameEnum::ItemType type);
};
