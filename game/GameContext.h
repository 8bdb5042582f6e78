#pragma once

// Run-time state that survives scene loads but is not saved.
class GameContext {
public:
    // Play id of the level row the current or next match plays.
    static int PlayId;
    // The map whose card was tapped: the next match plays that map's next level (its own
    // progress) instead of the campaign's. -1: the campaign.
    static int MapChoice;
};
