#pragma once
#include "framework/MonoBase.h"

// The home button that opens the skin shop.
class UI_ButtonSkinShop : public MonoBase {
public:
    void OnClick();
    void Awake() override;
};
