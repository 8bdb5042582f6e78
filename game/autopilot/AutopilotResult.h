#pragma once

#include <string>

// How one autopiloted match ended.
struct AutopilotResult {
    int PlayId = 0;
    int Map = 0;
    std::string Rule;
    std::string Character;
    bool IsWin = false;
    float Seconds = 0.f;  // match time on the game clock
    int Caught = 0;  // hiders caught in the match
    int Items = 0;  // items picked up in the match
    bool IsStalled = false;  // neither side won in the allowed time; counted as a loss
};
