/*
 * The saved booster stock, held as a list of entries.
 */
#pragma once
#include <vector>

#include "data/BoosterOwner.h"

struct BoosterData {
    std::vector<BoosterOwner> Owners;
    bool operator==(const BoosterData&) const = default;
};
