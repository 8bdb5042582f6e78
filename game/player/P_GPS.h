#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/MonoBase.h"

namespace engine {
class Outline;
}  // namespace engine

// The locator booster: switches on the outlines of marked objects.
class P_GPS : public MonoBase {
public:
    engine::Ref<engine::Outline> OutLine;
    engine::Ref<engine::GameObject> GPSUi;
    engine::Ref<engine::GameObject> Effect;
    float Time = 3.f;  // seconds the effect stays visible

    void ActiveGPS();

private:
    engine::Routine HideEffectRoutine();
};
