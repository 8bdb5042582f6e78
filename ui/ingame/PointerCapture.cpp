/*
 * Decides in every LateUpdate whether the mouse pointer is captured. Capture needs a running
 * keyboard match and no popup, ad or tutorial card in the way. In look-hold mode it simply follows
 * the right button. Otherwise a captured pointer is only checked for release, and a free one can
 * be taken by a click into the world or by the first movement key. Disabling or destroying the
 * component releases it.
 */
#include "ui/ingame/PointerCapture.h"

#include "engine/core/GameObject.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/sdk/AdScreen.h"
#include "engine/ui/EventSystem.h"
#include "framework/PopupBase.h"
#include "game/match/Mission.h"
#include "game/player/DevicePlayerInput.h"
#include "game/player/MouseSettings.h"
#include "game/player/P_Controller.h"
#include "ui/ingame/UI_Tutorial.h"

REGISTER_COMPONENT(PointerCapture);

namespace {

constexpr int RightMouseButton = 1;

bool MovementKeyDown() {
    using engine::Input;
    using engine::KeyCode;
    for (KeyCode k : {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D, KeyCode::UpArrow, KeyCode::DownArrow,
                      KeyCode::LeftArrow, KeyCode::RightArrow})
        if (Input::GetKeyDown(k)) return true;
    return false;
}

// Both a widget under the pointer and an object already being pressed rule the click out, so using
// a button does not also capture the pointer.
bool ClickIntoTheWorld() {
    return engine::Input::GetMouseButtonDown(0) && !engine::EventSystem::IsPointerOverUi() &&
           !engine::EventSystem::PressedObject();
}

}  // namespace

bool PointerCapture::IsKeyboardMatchRunning() {
    if (!P_Controller::HasInstance()) return false;
    P_Controller* player = P_Controller::Instance();
    // With another kind of input the cast gives null, and the match then does not count as a
    // keyboard match.
    auto* device = dynamic_cast<DevicePlayerInput*>(player->GetInput());
    if (!device || device->Mode() != GameEnum::ControllerType::Keyboard) return false;
    if (player->IsDeath()) return false;
    return !(Mission::HasInstance() && Mission::Instance()->IsWin());
}

bool PointerCapture::IsInterfaceInTheWay() {
    if (PopupBase::AnyShown() || engine::sdk::AdScreen::Current()) return true;
    if (UI_Tutorial::HasInstance())
        if (engine::GameObject* card = UI_Tutorial::Instance()->Tutorial.Get(); card && card->ActiveInHierarchy())
            return true;
    return false;
}

void PointerCapture::LateUpdate() {
    const bool running = IsKeyboardMatchRunning();
    if (!running) _tookByKey = false;  // a new match starts with its own first key
    const bool allowed = running && !IsInterfaceInTheWay();
    if (MouseSettings::LookHold()) {
        engine::Cursor::SetCaptured(allowed && engine::Input::GetMouseButton(RightMouseButton));
        return;
    }
    // A captured pointer ends the frame here, so a click or key cannot take it back in the very
    // frame that released it.
    if (engine::Cursor::IsCaptured()) {
        if (!allowed) engine::Cursor::SetCaptured(false);  // (Escape is the popup keys')
        return;
    }
    if (!allowed) return;
    if (ClickIntoTheWorld()) {
        // A click uses up the key's turn as well: if a popup then releases the pointer, pressing W
        // will not capture it again in this match.
        _tookByKey = true;  // from here on only clicks take it
        engine::Cursor::SetCaptured(true);
    } else if (!_tookByKey && MovementKeyDown()) {
        _tookByKey = true;
        engine::Cursor::SetCaptured(true);
    }
}

void PointerCapture::OnDisable() { engine::Cursor::SetCaptured(false); }

void PointerCapture::OnDestroy() { engine::Cursor::SetCaptured(false); }
