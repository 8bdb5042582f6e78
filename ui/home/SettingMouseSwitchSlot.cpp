/*
 * Drives one on/off row for whichever mouse setting Key names. IsOn and OnClick both branch on
 * Key, so the same component serves the inverted axis and the look-hold option. Every redraw reads
 * the state from MouseSettings through IsOn; the row stores none itself.
 */
#include "ui/home/SettingMouseSwitchSlot.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/player/MouseSettings.h"
#include "ui/home/ChildLookup.h"

REGISTER_COMPONENT(SettingMouseSwitchSlot, [](auto& f) {
    f.Field("Key", &SettingMouseSwitchSlot::Key)
        .Field("Icon", &SettingMouseSwitchSlot::Icon)
        .Field("TxtState", &SettingMouseSwitchSlot::TxtState)
        .Field("SpriteOn", &SettingMouseSwitchSlot::SpriteOn)
        .Field("SpriteOff", &SettingMouseSwitchSlot::SpriteOff);
});

namespace {
constexpr const char* TextOn = "开";
constexpr const char* TextOff = "关";

// A new setting has to be added here and also in IsOn and OnClick, which compare the keys on their
// own.
bool KnownKey(const std::string& key) { return key == MouseSettings::InvertYKey || key == MouseSettings::LookHoldKey; }
}  // namespace

void SettingMouseSwitchSlot::Awake() {
    MonoBase::Awake();
    // An unknown key is only logged: the row stays in use, always reads as off, and a click merely
    // redraws it.
    if (!KnownKey(Key)) engine::Log::Error("SettingMouseSwitchSlot on \"", gameObject()->Name(), "\": no mouse setting \"", Key, "\"");
    HookChildClick(gameObject(), "Button", this, &SettingMouseSwitchSlot::OnClick);
}

void SettingMouseSwitchSlot::OnEnable() {
    MonoBase::OnEnable();
    Show();
}

bool SettingMouseSwitchSlot::IsOn() const {
    if (Key == MouseSettings::InvertYKey) return MouseSettings::InvertY();
    if (Key == MouseSettings::LookHoldKey) return MouseSettings::LookHold();
    return false;
}

void SettingMouseSwitchSlot::Show() {
    const bool on = IsOn();
    if (Icon) Icon->SetSprite(on ? SpriteOn : SpriteOff);
    if (TxtState) TxtState->SetText(on ? TextOn : TextOff);
}

void SettingMouseSwitchSlot::OnClick() {
    if (Key == MouseSettings::InvertYKey) MouseSettings::SetInvertY(!IsOn());
    else if (Key == MouseSettings::LookHoldKey) MouseSettings::SetLookHold(!IsOn());
    Show();
}
