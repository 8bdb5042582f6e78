/*
 * Connects the match to its closing popups and leads from an offer or a win to the results. The
 * match calls the hooks set by InstallHooks; ShowResult then picks the rating prompt or the
 * results, and ShowRate falls back to ShowWin. EnterPopup and LeaveToMatch are a pair that
 * switches the HUD between popup and match.
 */
#include "ui/popups/EndGameFlow.h"

#include "data/GameSave.h"
#include "engine/core/Log.h"
#include "framework/SoundManager.h"
#include "game/match/Mission.h"
#include "game/player/P_Callback.h"
#include "ui/hud/PendingPopups.h"
#include "ui/hud/UI_Hud.h"
#include "ui/popups/PopupLose.h"
#include "ui/popups/PopupRate.h"
#include "ui/popups/PopupTimeUp.h"
#include "ui/popups/PopupWin.h"

// Safe to repeat: each offer calls this from its Awake, and a hook that is already set, here or
// elsewhere, is kept. The lambdas capture nothing, so they hold no pointer to a popup that may go
// away with its scene.
void EndGameFlow::InstallHooks() {
    if (!Mission::ShowWinPopup) Mission::ShowWinPopup = [](GameEnum::EndGameType type) { ShowWin(type); };
    // This hook goes straight to the prompt; the check for an earlier answer is made only in
    // ShowResult.
    if (!Mission::ShowRatePopup) Mission::ShowRatePopup = [](GameEnum::EndGameType type) { ShowRate(type); };
    if (!P_Callback::ShowLosePopup) {
        P_Callback::ShowLosePopup = [] {
            if (PopupLose::HasInstance())
                PopupLose::Instance()->Show();
            else
                engine::Log::Error("PopupLose is not in the scene; the death offer cannot open");
        };
    }
    if (!PendingPopups::ShowTimeUp) {
        PendingPopups::ShowTimeUp = [] {
            if (PopupTimeUp::HasInstance())
                PopupTimeUp::Instance()->Show();
            else
                engine::Log::Error("PopupTimeUp is not in the scene; the time-up offer cannot open");
        };
    }
}

void EndGameFlow::ShowResult(GameEnum::EndGameType type) {
    // True once the prompt needs no more showing, so the results open directly.
    if (GameSave::IsRate()) {
        ShowWin(type);
        return;
    }
    ShowRate(type);
}

void EndGameFlow::ShowRate(GameEnum::EndGameType type) {
    if (PopupRate::HasInstance()) {
        PopupRate::Instance()->Show(type);
        return;
    }
    // Without the prompt the match must still reach its results.
    engine::Log::Error("PopupRate is not in the scene; going on to the results");
    ShowWin(type);
}

bool EndGameFlow::ShowWin(GameEnum::EndGameType type) {
    if (!PopupWin::HasInstance()) {
        engine::Log::Error("PopupWin is not in the scene; the match cannot end");
        return false;
    }
    PopupWin::Instance()->Show(type);
    return true;
}

Mission* EndGameFlow::RunningMission(const char* who) {
    if (Mission::HasInstance()) return Mission::Instance();
    engine::Log::Error(who, ": no match is running (no Mission in the scene)");
    return nullptr;
}

void EndGameFlow::EnterPopup() {
    if (SoundManager* sound = SoundManager::Instance()) sound->StopAllMusic();
    UI_Hud::Instance()->ShowUi(false);
    UI_Hud::Instance()->ShowCost(true);
}

// Restores only the HUD; the music stopped by EnterPopup is not started again here.
void EndGameFlow::LeaveToMatch() {
    UI_Hud::Instance()->ShowUi(true);
    UI_Hud::Instance()->ShowCost(false);
}

engine::Routine EndGameFlow::ShowNoThanksRoutine(engine::Ref<engine::GameObject> button) {
    co_await engine::WaitForSeconds{NoThanksDelay};
    // The button may have been destroyed during the wait, so the reference is resolved only now.
    if (engine::GameObject* go = button.Get()) go->SetActive(true);
}
