#pragma once
#include <functional>

// Popups the in-match interface opens that are not part of the game yet. Each hook stays empty
// until its popup exists (the popup, or a test, sets it); an empty hook does nothing.
struct PendingPopups {
    static inline std::function<void()> ShowTimeUp;  // waits for PopupTimeUp::Show
    static inline std::function<void()> ShowPause;   // waits for PopupPause::Show

    static void TimeUp() {
        if (ShowTimeUp) ShowTimeUp();
    }
    static void Pause() {
        if (ShowPause) ShowPause();
    }
};
