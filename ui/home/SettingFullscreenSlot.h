#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/home/SettingBase.h"

// The full-screen switch: the window follows at once and the choice is kept for the next run.
class SettingFullscreenSlot : public SettingBase {
public:
    engine::Ref<engine::Text> TxtValue;

    void Awake() override;
    void Show() override;
    void OnClick();
};
