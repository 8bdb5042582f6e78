#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/home/SettingBase.h"

// The input mode, stored as "input_mode": each press takes the next of keyboard and mouse,
// on-screen sticks and BlueStack. The next match is played with it.
class SettingInputModeSlot : public SettingBase {
public:
    engine::Ref<engine::Text> TxtValue;

    void Awake() override;
    void Show() override;
    void OnClick();
};
