#pragma once
#include "framework/MonoBase.h"

// Turns its object about its own up axis at a steady rate.
class Rotator : public MonoBase {
public:
    float speed = 0.f;  // degrees per second

    void Update() override;
};
