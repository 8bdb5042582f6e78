#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/MonoBase.h"

// Catches hiding bots that come within reach, every frame.
class P_Attack : public MonoBase {
public:
    float RadiusAttack = 1.5f;
    int Mask = 0;  // layer mask of what can be caught

    void Update() override;

private:
    engine::Routine EndAttackRoutine();

    engine::Ref<engine::Transform> _target;
    bool _isEndAttack = false;
};
