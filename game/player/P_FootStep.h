#pragma once

#include "framework/MonoBase.h"

// Footstep sounds on landing, jumping and animation events.
class P_FootStep : public MonoBase {
public:
    void Start() override;
    void FootStep();
};
