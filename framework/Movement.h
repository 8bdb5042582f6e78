#pragma once
#include "engine/core/Math.h"
#include "framework/MonoBase.h"

// Moves its object at a steady velocity in world space.
class Movement : public MonoBase {
public:
    engine::Vector3 movementVector{0, 0, 0};  // units per second

    void Update() override;
};
