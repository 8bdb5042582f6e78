#pragma once

#include <cstdint>

#include "engine/core/Routine.h"
#include "framework/MonoBase.h"

// Pointing-hand hint shown once ever.
class UI_HandTutorial : public MonoBase {
public:
    int32_t Id = 0;
    float Time = 3.f;  // seconds the hint stays up

    void OnEnable() override;

private:
    engine::Routine HideRoutine();
};
