#pragma once
#include "framework/MonoBase.h"

// Opens the map cards.
class UI_ButtonMaps : public MonoBase {
public:
    void Awake() override;
    void OnClick();
};
