// The in-match interface's answers to what the match reports without knowing the interface.
// Filled when the program starts, so every scene and every test program has them.

#include "game/bots/CaughtNotice.h"
#include "game/player/P_Callback.h"
#include "ui/hud/UI_Hud.h"
#include "ui/hud/UI_PlayerCount.h"
#include "ui/hud/UI_WasFound.h"
#include "ui/ingame/UI_ButtonCardBoard.h"

namespace {

const bool installed [[maybe_unused]] = [] {
    CaughtNotice::ShowHook = [](const std::string& name) { UI_WasFound::Instance()->Show(name); };
    P_Callback::ShowDeath = [] {
        UI_ButtonCardBoard::Instance()->ResetCardBoard();
        UI_Hud::Instance()->ShowUi(false);
        UI_PlayerCount::Instance()->UpdatePlayerCount(-1);
    };
    P_Callback::ShowReborn = [] { UI_PlayerCount::Instance()->UpdatePlayerCount(1); };
    return true;
}();

}  // namespace
