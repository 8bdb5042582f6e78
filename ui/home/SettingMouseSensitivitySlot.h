#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/home/SettingBase.h"

// The mouse sensitivity row of the settings: "-" and "+" (children "ButtonLess", "ButtonMore")
// step the stored percent, the text shows it. Redraws itself whenever the row is shown.
class SettingMouseSensitivitySlot : public SettingBase {
public:
    engine::Ref<engine::Text> TxtValue;

    void Awake() override;
    void OnEnable() override;
    void Show() override;
    void OnClickLess();
    void OnClickMore();
};
