#pragma once

// Per-map progress: index of the player's next level among that map's rows.
struct LevelOwner {
    int MapId = 0;
    int PlayId = 0;
    bool operator==(const LevelOwner&) const = default;
};
