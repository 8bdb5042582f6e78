#pragma once
#include <functional>

#include "engine/core/Routine.h"

// Delayed calls as routines; start them on a component: StartCoroutine(RoutineUtils::Run(1.f, fn)).
// Stopping the component's routines cancels the call.
class RoutineUtils {
public:
    // Waits `time` seconds of game time, then calls `callback` (if set) and lets it go.
    static engine::Routine Run(float time, std::function<void()> callback);
    static engine::Routine Run(float time, int index, std::function<void(int)> callback);
};
