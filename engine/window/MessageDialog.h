#pragma once
#include <string>

namespace engine {

// A modal message box of the desktop, for what must be said before (or instead of) a game window.
class MessageDialog {
public:
    // Waits until the player closes it; false when no dialog could be shown (no display).
    static bool ShowError(const std::string& title, const std::string& text);
};

}  // namespace engine
