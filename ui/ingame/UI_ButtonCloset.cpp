/*
 * Keeps a closet button in step with the player's closet state and turns a click into one of three
 * P_Closet calls. Update polls that state every frame, and OnClick reads it afresh.
 */
#include "ui/ingame/UI_ButtonCloset.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/player/P_Closet.h"
#include "game/player/P_Controller.h"
#include "ui/hud/ButtonHook.h"

REGISTER_COMPONENT(UI_ButtonCloset, [](auto& f) {
    f.Field("Button", &UI_ButtonCloset::Button);
});

void UI_ButtonCloset::Awake() {
    MonoBase::Awake();
    HookClick(Button.Get(), this, &UI_ButtonCloset::OnClick);
}

void UI_ButtonCloset::Update() {
    const P_Closet* closet =
        P_Controller::HasInstance() ? P_Controller::Instance()->CharacterCloset.Get() : nullptr;
    const bool usable = closet && (closet->IsInCloset() || closet->CurrentCloset());
    // Comparing with ActiveSelf first means SetActive is called only when the state changes, not
    // every frame.
    if (Button && Button->ActiveSelf() != usable) usable ? Show() : Hide();
}

void UI_ButtonCloset::Show() {
    if (Button) Button->SetActive(true);
}

void UI_ButtonCloset::Hide() {
    if (Button) Button->SetActive(false);
}

void UI_ButtonCloset::OnClick() {
    if (!P_Controller::HasInstance()) return;
    P_Closet* closet = P_Controller::Instance()->CharacterCloset.Get();
    if (!closet) return;
    // IsAdult is tested first, so an adult never reaches the hiding branches. For the others the
    // same button toggles between going in and coming out.
    if (closet->IsAdult)
        closet->TargetClosetOut();
    else if (closet->IsInCloset())
        closet->OnOutCloset();
    else
        closet->OnInHideCloset();
}
