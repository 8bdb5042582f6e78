#pragma once
#include <vector>

#include "data/BoxConfig.h"
#include "data/BoxData.h"

// The box catalogue and the owned and equipped boxes. Every change saves.
class BoxModels {
public:
    static const std::vector<BoxConfig>& DataList();
    static ::BoxData& GetData();

    static const BoxConfig* GetConfig(int id);
    // The box's entry, or nullptr. Valid until the next change of the box list.
    static BoxOwner* GetOwner(int id);
    static bool IsBuy(int id);
    // Owns and equips; the caller has taken the price.
    static void Buy(int id);
    // Counts one watched video; owned once the catalogue's count is reached. Does not equip.
    static void WatchAds(int id);
    // Does not check ownership.
    static void Equip(int id);
    // A random unowned box, each equally likely, or nullptr.
    static const BoxConfig* GetBoxRandom();
};
