/*
 * Hooks the click on its own object's Button when it wakes and answers by showing the settings
 * popup.
 */
#include "ui/home/UI_ButtonSettings.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/home/PopupSettings.h"
#include "ui/hud/ButtonHook.h"

REGISTER_COMPONENT(UI_ButtonSettings);

void UI_ButtonSettings::Awake() {
    MonoBase::Awake();
    HookClick(gameObject(), this, &UI_ButtonSettings::OnClick);
}

void UI_ButtonSettings::OnClick() { PopupSettings::Instance()->Show(); }
