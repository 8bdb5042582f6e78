/*
 * Flips full screen on a click, applying it to the window and saving it, then redraws the label.
 */
#include "ui/home/SettingFullscreenSlot.h"

#include "engine/i18n/Translation.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Screen.h"
#include "framework/GameSettings.h"
#include "ui/hud/ButtonHook.h"

REGISTER_COMPONENT(SettingFullscreenSlot, [](auto& f) { f.Field("TxtValue", &SettingFullscreenSlot::TxtValue); });

void SettingFullscreenSlot::Awake() {
    MonoBase::Awake();
    HookClick(gameObject(), this, &SettingFullscreenSlot::OnClick);
}

void SettingFullscreenSlot::Show() {
    if (engine::Text* text = TxtValue.Get()) text->SetText(engine::Screen::FullScreen() ? N_("开") : N_("关"));
}

void SettingFullscreenSlot::OnClick() {
    // Both the flip and the label start from the screen's present state, not the saved setting, so
    // they follow the window even if the two differ.
    bool fullscreen = !engine::Screen::FullScreen();
    engine::Screen::SetFullScreen(fullscreen);
    GameSettings::SetFullscreen(fullscreen);
    Show();
}
