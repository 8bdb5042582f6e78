#pragma once
#include <functional>
#include <string>

#include "engine/core/Routine.h"

namespace engine {

class Component;

// A running routine, as returned by StartCoroutine; valid while the routine runs.
struct Coroutine;

// Runs every component's routines and delayed calls after the frame update.
class RoutineScheduler {
public:
    static Coroutine* Start(Component* owner, const std::string& name, Routine routine);
    static void Stop(Component* owner, const std::string& name);
    static void Stop(Component* owner, Coroutine* coroutine);
    static void StopAll(Component* owner);
    static int RunningCount(const Component* owner);

    static void Invoke(Component* owner, const std::string& name, float delay, float repeatRate,
                       std::function<void()> action);
    static void CancelInvoke(Component* owner, const std::string& name);
    static void CancelInvoke(Component* owner);
    static bool IsInvoking(const Component* owner, const std::string& name);

    // The owner is going away: routines and delayed calls end.
    static void Forget(Component* owner);
    // Loop step: delayed calls due, then routines whose wait is over.
    static void Tick();
    static size_t TotalRunning();
    static void Clear();
};

}  // namespace engine
