#pragma once
#include "app/autopilot/PopupAnswers.h"

struct AutoplayOptions {
    int Matches = 1;
    PopupAnswers Answers;
    double FrameSeconds = 1.0 / 60.0;
};

// Starts the game at its first scene and lets the autopilot play `Matches` campaign matches
// headless, answering the end-of-match popups; the popups themselves reload the game scene.
// One JSON line per match on stdout when its results popup closes (logs go to stderr).
// Expects the preferences, assets root and seed set up. Returns the process exit code: 0 when
// every match ended, 1 when a scene cannot be loaded or the game stalls (a popup or button that
// never appears, a match that never ends).
int RunAutoplay(const AutoplayOptions& options);
