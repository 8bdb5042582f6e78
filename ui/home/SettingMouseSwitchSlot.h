#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRef.h"
#include "engine/ui/Text.h"
#include "ui/home/SettingBase.h"

// An on/off row of the mouse settings ("mouse_invert_y", "mouse_look_hold"): a tap on the row's
// button flips the stored 0/1; the button shows the state. Redraws itself whenever shown.
class SettingMouseSwitchSlot : public SettingBase {
public:
    std::string Key;  // MouseSettings::InvertYKey or MouseSettings::LookHoldKey
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> TxtState;
    engine::SpriteRef SpriteOn;
    engine::SpriteRef SpriteOff;

    void Awake() override;
    void OnEnable() override;
    void Show() override;
    void OnClick();
    bool IsOn() const;
};
