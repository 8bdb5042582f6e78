#pragma once

#include "engine/core/Ref.h"
#include "framework/MonoBase.h"

// The speed booster on the character template.
class P_Speed : public MonoBase {
public:
    engine::Ref<engine::GameObject> SpeedUi;
    engine::Ref<engine::Transform> SpeedEffect;

    void ActiveSpeed();
    void Update() override;

private:
    bool _isSpeed = false;
};
