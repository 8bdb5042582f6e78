#pragma once

#include "framework/MonoBase.h"

// Makes its item fly to the player once the magnet booster has caught it.
class MagnetComponent : public MonoBase {
public:
    float SpeedFly = 15.f;  // units per second

    bool IsMagnet() const { return _isMagnet; }
    void SetIsMagnet(bool isMagnet) { _isMagnet = isMagnet; }
    void Update() override;

private:
    bool _isMagnet = false;
};
