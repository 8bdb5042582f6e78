/*
 * Awake hooks the click to OnClick, which shows the PopupSpin singleton; when the scene holds no
 * instance, the click only logs an error and opens nothing.
 */
#include "ui/spin/UI_ButtonLuckySpin.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/hud/ButtonHook.h"
#include "ui/spin/PopupSpin.h"

REGISTER_COMPONENT(UI_ButtonLuckySpin, [](auto&) {});

void UI_ButtonLuckySpin::Awake() {
    MonoBase::Awake();
    HookClick(gameObject(), this, &UI_ButtonLuckySpin::OnClick);
}

void UI_ButtonLuckySpin::OnClick() {
    if (!PopupSpin::HasInstance()) {
        engine::Log::Error("UI_ButtonLuckySpin: PopupSpin is not in the scene");
        return;
    }
    PopupSpin::Instance()->Show();
}
