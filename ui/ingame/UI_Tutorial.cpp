/*
 * Shows the tutorial card until it has been clicked once, and lets the match ask whether it is up.
 */
#include "ui/ingame/UI_Tutorial.h"

#include "data/VexSave.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/match/MatchScreens.h"
#include "ui/hud/ButtonHook.h"

REGISTER_COMPONENT(UI_Tutorial, [](auto& f) {
    f.Field("Tutorial", &UI_Tutorial::Tutorial);
});

void UI_Tutorial::Awake() {
    MonoBase::Awake();
    HookClick(Tutorial.Get(), this, &UI_Tutorial::OnClick);
    // The match waits while the card is up: it cannot be played through.
    MatchScreens::IsIntroCardShown = [] { return UI_Tutorial::HasInstance() && UI_Tutorial::Instance()->IsShown(); };
    // Nothing here hides the card for a player who has seen it, so it must start inactive.
    if (!VexSave::IsFirstTutorial() && Tutorial) Tutorial->SetActive(true);
}

bool UI_Tutorial::IsShown() const { return Tutorial && Tutorial->ActiveInHierarchy(); }

void UI_Tutorial::OnClick() {
    VexSave::SetFirstTutorial();
    if (Tutorial) Tutorial->SetActive(false);
    // Runs after the card is switched off, so listeners already find IsShown() false.
    ClickCallback.Invoke();
}
