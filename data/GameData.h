#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MapOwner.h"

// Profile part of the save: currencies, name and unlocked maps.
struct GameData {
    int Gold = 0;
    int Diamond = 0;
    std::optional<std::string> PlayerName;  // unset until the player names themselves
    std::vector<MapOwner> MapOwners;
    bool operator==(const GameData&) const = default;
};
