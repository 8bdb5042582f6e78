#include "ui/home/PopupKeys.h"

#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/sdk/AdScreen.h"
#include "engine/ui/Button.h"
#include "framework/PopupBase.h"
#include "engine/core/World.h"
#include "ui/home/PopupPause.h"
#include "ui/home/UI_ButtonPause.h"

REGISTER_COMPONENT(PopupKeys);

namespace {

bool Press(engine::Button* button) {
    if (!button || !button->gameObject()->ActiveInHierarchy() || !button->IsInteractable()) return false;
    button->Press();
    return true;
}

// Where the pause button itself is offered: in a running match (it goes with the match widgets,
// which a death, a win and the home screen hide). A key press must not create an empty popup.
bool CanPause() { return PopupPause::HasInstance() && engine::FindObjectOfType<UI_ButtonPause>(); }

}  // namespace

bool PopupKeys::PressBack() {
    if (PopupBase* top = PopupBase::Topmost()) return Press(top->CloseButton.Get());
    // The first Escape gives the pointer back (for a button of the HUD); the next one pauses.
    if (engine::Cursor::IsCaptured()) {
        engine::Cursor::SetCaptured(false);
        return true;
    }
    if (!CanPause()) return false;
    PopupPause::Instance()->Show();
    return true;
}

bool PopupKeys::PressConfirm() {
    PopupBase* top = PopupBase::Topmost();
    return top && Press(top->ConfirmButton.Get());
}

bool PopupKeys::PressStart() {
    PopupBase* top = PopupBase::Topmost();
    if (!top) return PressBack();  // pauses, as Escape does
    if (PopupPause::HasInstance() && top == PopupPause::Instance()->PopupBase.Get()) return Press(top->CloseButton.Get());
    return false;
}

void PopupKeys::Update() {
    using engine::GamepadButton;
    using engine::Input;
    using engine::KeyCode;
    // The ad card takes its own keys in the window; nothing of the game under it reacts.
    if (engine::sdk::AdScreen::Current()) return;
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetGamepadButtonDown(GamepadButton::East)) {
        if (Input::GetKeyDown(KeyCode::Escape) || PopupBase::Topmost()) PressBack();
    } else if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        PressConfirm();
    } else if (Input::GetGamepadButtonDown(GamepadButton::Start)) {
        PressStart();
    }
}
