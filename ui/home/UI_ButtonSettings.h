#pragma once
#include "framework/MonoBase.h"

// Opens the settings popup.
class UI_ButtonSettings : public MonoBase {
public:
    void Awake() override;
    void OnClick();
};
