#pragma once
#include "framework/MonoBase.h"

// The home button that opens the lucky wheel.
class UI_ButtonLuckySpin : public MonoBase {
public:
    void OnClick();
    void Awake() override;
};
