/*
 * Ties a slider to the music or sound volume, chosen by Group. Dragging changes the mixer at once
 * through OnChanged but only marks the value as pending; Store saves it when the slider is
 * released or the row is disabled. Show goes the other way, loading the saved percentage into the
 * slider and label.
 */
#include "ui/home/SettingVolumeSlot.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/GameSettings.h"

REGISTER_COMPONENT(SettingVolumeSlot, [](auto& f) {
    f.Field("Group", &SettingVolumeSlot::Group)
        .Field("Slider", &SettingVolumeSlot::Slider)
        .Field("TxtValue", &SettingVolumeSlot::TxtValue);
});

namespace {
// Rounds to the nearest whole number, where a bare cast would cut 49.6 down to 49.
int Percent(float value) { return static_cast<int>(std::lround(value)); }
}  // namespace

void SettingVolumeSlot::Awake() {
    MonoBase::Awake();
    engine::Slider* slider = Slider.Get();
    if (!slider) return;
    slider->MinValue = 0;
    slider->MaxValue = 100;
    slider->WholeNumbers = true;
    // The listeners hold a Ref and check it on each call, as the slider may still fire after this
    // row is gone.
    engine::Ref<SettingVolumeSlot> self(this);
    slider->OnValueChanged.AddListener([self](float value) {
        if (SettingVolumeSlot* s = self.Get()) s->OnChanged(value);
    });
    slider->OnRelease.AddListener([self](float) {
        if (SettingVolumeSlot* s = self.Get()) s->Store();
    });
}

int SettingVolumeSlot::Stored() const {
    return Group == engine::AudioGroup::Music ? GameSettings::MusicVolume() : GameSettings::SoundVolume();
}

void SettingVolumeSlot::Show() {
    int percent = Stored();
    // Set without notifying, or OnChanged would run and treat the loaded value as a change by the
    // player.
    if (engine::Slider* slider = Slider.Get()) slider->SetValueWithoutNotify(static_cast<float>(percent));
    if (engine::Text* text = TxtValue.Get()) text->SetVerbatim(std::to_string(percent) + "%");
    _pending = false;
}

void SettingVolumeSlot::OnChanged(float value) {
    // The slider runs from 0 to 100 and the mixer gets a fraction: 75 becomes 0.75.
    engine::AudioMixer::SetVolume(Group, value / 100.f);
    if (engine::Text* text = TxtValue.Get()) text->SetVerbatim(std::to_string(Percent(value)) + "%");
    _pending = true;
}

void SettingVolumeSlot::Store() {
    // Skips the save when nothing has moved since the last Show or Store, so a release followed by
    // a disable writes once.
    if (!_pending) return;
    _pending = false;
    engine::Slider* slider = Slider.Get();
    if (!slider) return;
    if (Group == engine::AudioGroup::Music)
        GameSettings::SetMusicVolume(Percent(slider->Value));
    else
        GameSettings::SetSoundVolume(Percent(slider->Value));
}

// Catches a drag that is cut short by the row being disabled before the release arrives.
void SettingVolumeSlot::OnDisable() {
    Store();
    MonoBase::OnDisable();
}
