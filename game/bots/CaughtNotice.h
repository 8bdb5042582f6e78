#pragma once

#include <functional>
#include <string>

// The on-screen notice naming a hider who has just been caught. The in-match interface fills the
// hook at start-up (UI_WasFound); an empty hook shows nothing.
struct CaughtNotice {
    static inline std::function<void(const std::string& name)> ShowHook;

    static void Show(const std::string& name) {
        if (ShowHook) ShowHook(name);
    }
};
