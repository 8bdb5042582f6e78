#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/home/SettingBase.h"

// The language: each press takes the next of "follow the system", Chinese and English. Every
// text on screen changes at once; nothing stored but the setting changes.
class SettingLanguageSlot : public SettingBase {
public:
    engine::Ref<engine::Text> TxtValue;

    void Awake() override;
    void Show() override;
    void OnClick();
};
