#pragma once
#include <vector>

#include "data/LevelOwner.h"

struct LevelData {
    int PlayId = 0;  // next campaign level (levels passed)
    std::vector<LevelOwner> Owners;
    bool operator==(const LevelData&) const = default;
};
