// The in-match interface's answers to what the match reports without knowing the interface.
// Filled when the program starts, so every scene and every test program has them.

#include "game/bots/CaughtNotice.h"
#include "ui/hud/UI_WasFound.h"

namespace {

const bool installed [[maybe_unused]] = [] {
    CaughtNotice::ShowHook = [](const std::string& name) { UI_WasFound::Instance()->Show(name); };
    return true;
}();

}  // namespace
