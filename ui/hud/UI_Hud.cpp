/*
 * Switches the in-match controls and the currency displays as two separate groups, and shows the
 * on-screen sticks only in Mobile mode. On waking it installs the screen hooks through which a
 * match reaches the interface, and hooks the jump button. The input mode is checked again every
 * frame, and a jump tap is passed to the character's device input.
 */
#include "ui/hud/UI_Hud.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/player/DevicePlayerInput.h"
#include "game/player/P_Controller.h"
#include "ui/hud/ButtonHook.h"
#include "ui/hud/MatchHud.h"

REGISTER_COMPONENT(UI_Hud, [](auto& f) {
    f.Field("CostList", &UI_Hud::CostList);
    f.Field("UiList", &UI_Hud::UiList);
    f.Field("Sticks", &UI_Hud::Sticks);
    f.Field("JumpButton", &UI_Hud::JumpButton);
});

void UI_Hud::Awake() {
    MonoBase::Awake();
    MatchHud::InstallHooks();
    HookClick(JumpButton.Get(), this, &UI_Hud::OnClickJump);
    RefreshSticks();
}

void UI_Hud::Update() {
    // The character arrives (and may change mode) after the HUD wakes.
    RefreshSticks();
}

void UI_Hud::ShowUi(bool status) {
    for (auto& go : UiList)
        if (go) go->SetActive(status);
}

void UI_Hud::ShowCost(bool status) {
    for (auto& go : CostList)
        if (go) go->SetActive(status);
}

bool UI_Hud::IsMobileMode() {
    if (P_Controller::HasInstance()) return P_Controller::Instance()->IsMobile();
    return P_Controller::ChosenMode == GameEnum::ControllerType::Mobile;
}

void UI_Hud::RefreshSticks() {
    engine::GameObject* sticks = Sticks.Get();
    if (!sticks) return;
    const bool mobile = IsMobileMode();
    // This runs every frame, so SetActive is called only when the state really differs.
    if (sticks->ActiveSelf() != mobile) sticks->SetActive(mobile);
}

void UI_Hud::OnClickJump() {
    // Taps arrive before the character reads its input, so this frame's jump sees the press.
    if (!P_Controller::HasInstance()) return;
    // The cast gives null when the character's input is of another kind, and the tap is then
    // dropped.
    if (auto* device = dynamic_cast<DevicePlayerInput*>(P_Controller::Instance()->GetInput())) device->PressOnScreenJump();
}
