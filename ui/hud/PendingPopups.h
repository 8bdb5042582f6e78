#pragma once
#include <functional>

// Popups the in-match interface opens without knowing them. The popups fill these hooks when
// they come alive (a test may set its own); an empty hook does nothing.
struct PendingPopups {
    static inline std::function<void()> ShowTimeUp;  // PopupTimeUp::Show
    static inline std::function<void()> ShowPause;   // PopupPause::Show

    static void TimeUp() {
        if (ShowTimeUp) ShowTimeUp();
    }
    static void Pause() {
        if (ShowPause) ShowPause();
    }
};
