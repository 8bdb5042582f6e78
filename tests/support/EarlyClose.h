#pragma once
#include "engine/core/PlayerLoop.h"
#include "engine/sdk/AdScreen.h"
#include "engine/sdk/SdkSettings.h"

// A player who closes the video before its end: from now on full-screen ads play for `seconds`
// and their close button is live from the start.
inline void LetAdsCloseEarly(double seconds = 30) {
    auto& settings = engine::sdk::SdkSettings::Current();
    settings.EarlyClose = true;
    settings.AdLength = seconds;
}

// Closes the full-screen ad on screen a few frames into it, long before its end; false when
// no ad came up.
inline bool CloseAdEarly(int framesIn = 10) {
    for (int i = 0; i < framesIn; ++i) engine::PlayerLoop::Step(1.0 / 60.0);
    if (!engine::sdk::AdScreen::Current()) return false;
    engine::sdk::AdScreen::Close();
    for (int i = 0; i < 3; ++i) engine::PlayerLoop::Step(1.0 / 60.0);
    return !engine::sdk::AdScreen::Current();
}
