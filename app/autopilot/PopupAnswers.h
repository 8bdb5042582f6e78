#pragma once

// How the autopilot answers the end-of-match popups, as a player would.
struct PopupAnswers {
    bool IsWatchOffers = false;    // take every video offer; otherwise wait for the no-thanks buttons
    int RateStars = 4;             // 1 to 5; 0 closes the rating prompt without stars
    float ReactionSeconds = 0.4f;  // a button is pressed once it has been on screen this long
    float StallSeconds = 30.f;     // a popup open this long (ads aside) without its button is stalled
    int MaxContinues = 3;          // continue offers of one kind taken per match, then declined
};
