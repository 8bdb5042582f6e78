#pragma once

// Run-time state that survives scene loads but is not saved.
class GameContext {
public:
    // Play id of the level row the current or next match plays.
    static int PlayId;
};
