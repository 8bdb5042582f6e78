/*
 * Steps the stored mouse sensitivity down or up and shows it as a percentage. The row holds no
 * copy of the value: each click reads it from MouseSettings, writes it back one step away and
 * redraws.
 */
#include "ui/home/SettingMouseSensitivitySlot.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "game/player/MouseSettings.h"
#include "ui/home/ChildLookup.h"

REGISTER_COMPONENT(SettingMouseSensitivitySlot, [](auto& f) {
    f.Field("TxtValue", &SettingMouseSensitivitySlot::TxtValue);
});

void SettingMouseSensitivitySlot::Awake() {
    MonoBase::Awake();
    HookChildClick(gameObject(), "ButtonLess", this, &SettingMouseSensitivitySlot::OnClickLess);
    HookChildClick(gameObject(), "ButtonMore", this, &SettingMouseSensitivitySlot::OnClickMore);
}

void SettingMouseSensitivitySlot::OnEnable() {
    MonoBase::OnEnable();
    Show();
}

void SettingMouseSensitivitySlot::Show() {
    if (TxtValue) TxtValue->SetText(std::to_string(MouseSettings::Sensitivity()) + "%");
}

void SettingMouseSensitivitySlot::OnClickLess() {
    // No limit is applied here, nor in OnClickMore; Show reads the value back, so the label gives
    // what MouseSettings reports after the step.
    MouseSettings::SetSensitivity(MouseSettings::Sensitivity() - MouseSettings::SensitivityStep);
    Show();
}

void SettingMouseSensitivitySlot::OnClickMore() {
    MouseSettings::SetSensitivity(MouseSettings::Sensitivity() + MouseSettings::SensitivityStep);
    Show();
}
