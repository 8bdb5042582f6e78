/*
 * Hooks the click on its own object's Button when it wakes and answers by showing the pause popup.
 */
#include "ui/home/UI_ButtonPause.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/home/PopupPause.h"
#include "ui/hud/ButtonHook.h"

REGISTER_COMPONENT(UI_ButtonPause);

void UI_ButtonPause::Awake() {
    MonoBase::Awake();
    HookClick(gameObject(), this, &UI_ButtonPause::OnClick);
}

void UI_ButtonPause::OnClick() { PopupPause::Instance()->Show(); }
