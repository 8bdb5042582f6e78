/*
 * Opens and closes the pause popup and keeps the timer and the in-match widgets in step with it.
 * Awake wires the buttons and fills two hooks, through which other code can open the popup or ask
 * whether it is open. Show remembers whether the widgets were on before hiding them, and Hide uses
 * that to decide whether to bring them back.
 */
#include "ui/home/PopupPause.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/Constants.h"
#include "game/match/MatchScreens.h"
#include "services/AdsManager.h"
#include "ui/home/ChildLookup.h"
#include "ui/home/HudState.h"
#include "ui/hud/PendingPopups.h"
#include "ui/hud/UI_Hud.h"
#include "ui/hud/UI_TimerGame.h"

REGISTER_COMPONENT(PopupPause, [](auto& f) {
    f.Field("PopupBase", &PopupPause::PopupBase).Field("SettingList", &PopupPause::SettingList);
});

namespace {

void PauseGameTimer(bool status) {
    if (UI_TimerGame::HasInstance()) UI_TimerGame::Instance()->Pause(status);
}

}  // namespace

void PopupPause::Awake() {
    MonoBase::Awake();
    HookChildClick(gameObject(), "ButtonClose", this, &PopupPause::Hide);
    HookChildClick(gameObject(), "ButtonHome", this, &PopupPause::OnClickHome);
    // The in-match interface asks for the pause popup through this hook, found at call time.
    PendingPopups::ShowPause = [] {
        if (PopupPause::HasInstance())
            PopupPause::Instance()->Show();
        else
            engine::Log::Warning("PopupPause: the scene has no pause popup");
    };
    // Captures nothing and looks the popup up on each call, so with no instance present the answer
    // is simply "not open".
    MatchScreens::IsPauseOpen = [] { return PopupPause::HasInstance() && PopupPause::Instance()->IsOpen(); };
}

void PopupPause::Show() {
    if (PopupBase) PopupBase->Show();
    for (const auto& setting : SettingList)
        if (SettingBase* s = setting.Get()) s->Show();
    PauseGameTimer(true);
    // A second Show while open (button, then key) must not forget what was on underneath.
    if (!_isOpen) _hudWasShown = IsHudShown();
    _isOpen = true;
    // Has to follow the reading of the HUD state above: hidden first, the widgets would count as
    // off and Hide would not bring them back.
    if (UI_Hud::HasInstance()) UI_Hud::Instance()->ShowUi(false);
}

// A second call finds _hudWasShown already cleared and leaves the widgets as they are.
void PopupPause::Hide() {
    PauseGameTimer(false);
    if (_hudWasShown && UI_Hud::HasInstance()) UI_Hud::Instance()->ShowUi(true);
    _hudWasShown = false;
    _isOpen = false;
    if (PopupBase) PopupBase->Hide();
}

void PopupPause::OnClickHome() {
    AdsManager::Instance()->ShowInter();
    engine::SceneManager::LoadScene(Constants::GameScene);
}
