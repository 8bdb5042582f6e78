#pragma once

#include "engine/core/Ref.h"
#include "framework/MonoBase.h"

// The magnet booster: pulls items within Radius to the player for the rest of the match.
class P_Magnet : public MonoBase {
public:
    float Radius = 6.f;
    int Mask = 0;  // layers of the item colliders
    engine::Ref<engine::GameObject> MagnetUi;
    engine::Ref<engine::Transform> MagnetEffect;

    bool IsMagnet() const { return _isMagnet; }
    void ActiveMagnet();
    void Update() override;

private:
    bool _isMagnet = false;
};
