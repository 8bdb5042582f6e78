/*
 * The equipped skin's id and the progress entries per skin.
 */
#pragma once
#include <vector>

#include "data/SkinOwner.h"

struct SkinData {
    int EquipId = 0;
    std::vector<SkinOwner> Owners;
    bool operator==(const SkinData&) const = default;
};
