#pragma once
#include "framework/MonoBase.h"

// The shop and spin buttons on the home screen: they go away with the tap-to-play button when a
// match starts.
class UI_HomeButtonsA : public MonoBase {
public:
    void Start() override;
};
