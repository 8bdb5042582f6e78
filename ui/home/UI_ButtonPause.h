#pragma once
#include "framework/MonoBase.h"

// Opens the pause popup.
class UI_ButtonPause : public MonoBase {
public:
    void Awake() override;
    void OnClick();
};
