#pragma once
#include "engine/tween/Tween.h"
#include "framework/MonoBase.h"

// One square under the results popup's arrow, with the gold multiplier it stands for.
class WinSquare : public MonoBase {
public:
    static constexpr float PulseScale = 1.1f;
    static constexpr float PulseSeconds = 0.2f;

    int Value = 1;

    // The arrow reached this square: a short pulse.
    void Collide();

private:
    engine::Tween _pulse;
};
