/*
 * A click, hooked up in Awake, brings up the PopupSkin singleton; the instance check comes first,
 * so without one the click ends in a logged error.
 */
#include "ui/spin/UI_ButtonSkinShop.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/hud/ButtonHook.h"
#include "ui/shop/PopupSkin.h"

REGISTER_COMPONENT(UI_ButtonSkinShop, [](auto&) {});

void UI_ButtonSkinShop::Awake() {
    MonoBase::Awake();
    HookClick(gameObject(), this, &UI_ButtonSkinShop::OnClick);
}

void UI_ButtonSkinShop::OnClick() {
    if (!PopupSkin::HasInstance()) {
        engine::Log::Error("UI_ButtonSkinShop: PopupSkin is not in the scene");
        return;
    }
    PopupSkin::Instance()->Show();
}
