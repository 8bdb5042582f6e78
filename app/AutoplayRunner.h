#pragma once
#include <memory>
#include <optional>

#include "game/LevelConfig.h"
#include "game/autopilot/PopupAnswers.h"

struct AutoplayOptions {
    int Matches = 1;  // 0: no end (the window's demo mode)
    PopupAnswers Answers;
    double FrameSeconds = 1.0 / 60.0;
    // A role-table row bought for the first match, as the role popup would (sweeps of the role table).
    std::optional<LevelConfig> Role;
};

// The autopilot playing matches through the popups as a person would: a fresh autopilot for every
// load of the game scene, one JSON line per match on stdout when its results close (logs go to
// stderr). Both the headless runner and the window's demo mode drive it, once per frame.
class AutoplaySession {
public:
    explicit AutoplaySession(AutoplayOptions options);
    ~AutoplaySession();
    AutoplaySession(const AutoplaySession&) = delete;
    AutoplaySession& operator=(const AutoplaySession&) = delete;

    // Loads the first scene (the splash, or the game scene without one); false when it cannot.
    bool Start();
    // After each frame: nullopt while it plays on, else the exit code (0 when every match ended,
    // 1 when the game stalled: a popup or button that never appears, a match that never ends).
    std::optional<int> AfterFrame();

private:
    struct State;
    std::unique_ptr<State> _state;
};

// Starts the game at its first scene and lets the autopilot play `Matches` campaign matches
// headless. Expects the preferences, assets root and seed set up. Returns the process exit code.
int RunAutoplay(const AutoplayOptions& options);
