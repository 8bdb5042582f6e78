#pragma once

// Plays `matches` campaign matches headless with the autopilot, one JSON line per match on
// stdout (logs go to stderr). Expects the preferences, assets root and seed set up. Returns the
// process exit code: 0 when every match ended, 1 when the match scene cannot be loaded.
int RunAutoplay(int matches, double frameSeconds = 1.0 / 60.0);
