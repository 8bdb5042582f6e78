#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

// What a person sees of the game at one moment, as the "match" dump of a scripted run reports it.
struct MatchReport {
    // "loading" (splash or loading scene), "home" (the game scene before the play tap),
    // "choosing" (role popup or wheel), "playing", "won", "lost" (caught, or the clock ran out
    // on a rule where that loses).
    std::string State = "loading";
    std::string Rule;  // the row's LevelType ("Collect", "FindBaby", "BabyHide"), empty outside the game scene
    int PlayId = -1;
    int Map = -1;
    int TimeLeft = 0;  // seconds on the match clock (the rule's panel)
    float TimeScale = 1.f;
    int Found = 0, Total = 0;         // find rows: hiders caught, hiders in the match
    int Items = 0, ItemsNeeded = 0;   // collect rows
    std::vector<std::string> Popups;  // open popups, in the order they opened
    struct Player {
        bool Exists = false;
        bool Dead = false;
        bool Disguised = false;  // a cardboard box
        bool Invisible = false;
        bool InCloset = false;
        bool Protected = false;  // the shield after a rebirth
        engine::Vector3 Position{0.f};
    } Player;
    float CameraDistance = 0.f;       // the follow distance of the player's camera (what the camera-view button sets)
    float CameraGap = 0.f;            // where the camera stands now, from the point it looks at
    int Outlined = 0;                 // renderers drawn with a marker's outline now (the locator's)
    std::vector<std::string> Nearby;  // objects outlined now because the player is near them, by name

    // Reads the running game; `popups` is the order kept by the caller (PopupOrder).
    static MatchReport Read(const std::vector<std::string>& popups);
    static bool IsState(std::string_view state);
    static std::string StateNames();  // for error messages
    std::string ToJson() const;
};
