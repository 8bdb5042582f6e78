#pragma once
#include "game/GameEnum.h"

// Pays a wheel prize or a milestone: currencies through the counters, skins and boxes owned and
// equipped; then shows it in the reward popup. An item prize without an item (-1) pays nothing.
struct SpinPayout {
    // `amount` for currencies, `itemId` for skins and boxes.
    static void Pay(GameEnum::ItemType type, int amount, int itemId);
};
