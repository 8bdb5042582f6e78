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
    int Caught = 0;       // hiders caught in the match
    int Hiders = 0;       // hiders placed in the match
    // What ended a lost match: "seeker", "monster", "trap" or "clock"; empty on a win.
    std::string Cause;
    int Items = 0;               // items picked up in the match
    bool IsStalled = false;      // something that should have happened never did
    int Deaths = 0;              // times the player was caught or killed
    int Revives = 0;             // revive videos that paid
    int TimeUps = 0;             // times the clock ran out
    int ExtraTimes = 0;          // 30-second videos that paid
    int RatedStars = -1;         // the rating prompt's answer: -1 not asked, 0 closed
    bool IsResultShown = false;  // the results popup opened
    bool IsResultVideo = false;  // and was left through its video, not no-thanks
};
