#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/detail/RoutineScheduler.h"

namespace engine {

// A scripted component: the hooks of Component plus routines and delayed calls.
class MonoBehaviour : public Component {
public:
    // Runs the routine to its first wait at once; nullptr if it ended there (or the object is
    // inactive). Routines stop when the object is deactivated or destroyed.
    Coroutine* StartCoroutine(Routine routine) { return StartCoroutine("", std::move(routine)); }
    Coroutine* StartCoroutine(const std::string& name, Routine routine) {
        return RoutineScheduler::Start(this, name, std::move(routine));
    }
    void StopCoroutine(const std::string& name) { RoutineScheduler::Stop(this, name); }
    void StopCoroutine(Coroutine* coroutine) {
        if (coroutine) RoutineScheduler::Stop(this, coroutine);
    }
    void StopAllCoroutines() { RoutineScheduler::StopAll(this); }

    // Calls `action` after `delay` seconds of game time, once.
    void Invoke(const std::string& name, float delay, std::function<void()> action) {
        RoutineScheduler::Invoke(this, name, delay, 0.f, std::move(action));
    }
    // Calls `action` after `delay`, then every `repeatRate` seconds of game time.
    void InvokeRepeating(const std::string& name, float delay, float repeatRate, std::function<void()> action) {
        RoutineScheduler::Invoke(this, name, delay, repeatRate > 0.f ? repeatRate : 0.0001f, std::move(action));
    }
    void CancelInvoke(const std::string& name) { RoutineScheduler::CancelInvoke(this, name); }
    void CancelInvoke() { RoutineScheduler::CancelInvoke(this); }
    bool IsInvoking(const std::string& name) const { return RoutineScheduler::IsInvoking(this, name); }
};

}  // namespace engine
