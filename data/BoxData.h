/*
 * The equipped box's id and the progress entries per box.
 */
#pragma once
#include <vector>

#include "data/BoxOwner.h"

struct BoxData {
    int EquipId = 0;
    std::vector<BoxOwner> Owners;
    bool operator==(const BoxData&) const = default;
};
