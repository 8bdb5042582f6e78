/*
 * Describes skins and boxes as compile-time traits, so that the slot and tab templates can serve
 * both: each struct gives the types, atlas, currency, reward kind and price field of its goods.
 */
#pragma once
#include "data/BoxConfig.h"
#include "data/SkinConfig.h"
#include "game/GameEnum.h"

class BoxModels;
class BoxSlot;
class SkinModels;
class SkinSlot;

// What a shop tab sells. The skin and box tabs are one screen over these two.
struct SkinGoods {
    using Row = SkinConfig;
    using Models = SkinModels;
    using Slot = SkinSlot;
    static constexpr const char* Atlas = "Skin";
    static constexpr GameEnum::ItemType Currency = GameEnum::ItemType::Diamond;
    static constexpr GameEnum::ItemType Reward = GameEnum::ItemType::Skin;
    static int Price(const Row& row) { return row.Diamond; }
};

struct BoxGoods {
    using Row = BoxConfig;
    using Models = BoxModels;
    using Slot = BoxSlot;
    static constexpr const char* Atlas = "Box";
    static constexpr GameEnum::ItemType Currency = GameEnum::ItemType::Gold;
    static constexpr GameEnum::ItemType Reward = GameEnum::ItemType::Box;
    static int Price(const Row& row) { return row.Gold; }
};
