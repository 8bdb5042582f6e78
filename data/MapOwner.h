#pragma once

// An unlocked map with its match counters.
struct MapOwner {
    int Id = 0;
    int Win = 0;
    int Lose = 0;
    bool operator==(const MapOwner&) const = default;
};
