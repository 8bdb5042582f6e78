#pragma once
#include <vector>

#include "data/BoosterConfig.h"
#include "data/BoosterData.h"

// The saved stock of free booster charges.
class BoosterModels {
public:
    static const std::vector<BoosterConfig>& DataList();
    static ::BoosterData& GetData();

    static const BoosterConfig* GetBoosterConfig(GameEnum::BoosterType type);
    // The saved entry; created from the table's starting stock, without saving, when there is none.
    // nullptr for a type without a table row (None). Valid until the next change of the list.
    static BoosterOwner* GetOwner(GameEnum::BoosterType type);
    // Adds `val` charges (negative to spend), never below 0; saves.
    static void UpdateBooster(GameEnum::BoosterType type, int val);
};
