#pragma once
#include "engine/audio/AudioGroup.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/home/SettingBase.h"

// A volume slider, 0 to 100 %, for the music or the sound effects. Dragging is heard at once; the
// setting is stored when the slider is let go (or the popup closes), not at every step of a drag.
class SettingVolumeSlot : public SettingBase {
public:
    engine::AudioGroup Group = engine::AudioGroup::Music;
    engine::Ref<engine::Slider> Slider;
    engine::Ref<engine::Text> TxtValue;

    void Awake() override;
    void OnDisable() override;
    void Show() override;

private:
    void OnChanged(float value);
    void Store();
    int Stored() const;
    bool _pending = false;
};
