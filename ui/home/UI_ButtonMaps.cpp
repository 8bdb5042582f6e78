/*
 * Hooks the click on its own object's Button when it wakes and answers by showing the map screen.
 */
#include "ui/home/UI_ButtonMaps.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/home/UI_Maps.h"
#include "ui/hud/ButtonHook.h"

REGISTER_COMPONENT(UI_ButtonMaps);

void UI_ButtonMaps::Awake() {
    MonoBase::Awake();
    HookClick(gameObject(), this, &UI_ButtonMaps::OnClick);
}

void UI_ButtonMaps::OnClick() { UI_Maps::Instance()->Show(); }
