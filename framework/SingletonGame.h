#pragma once
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "framework/MonoBase.h"

// A scene-wide manager reached through T::Instance(). The cached handle reads empty once its
// object is destroyed, so the first call after a scene change finds the new scene's instance.
template <typename T>
class SingletonGame : public MonoBase {
public:
    static T* Instance() {
        if (T* cached = _instance.Get()) return cached;
        // Only active objects are found; with several, the first one found stays.
        _instance.Reset(engine::FindObjectOfType<T>());
        if (!_instance) {
            // Allowed, but it hides missing content or a call made while the real one is still
            // inactive: say so.
            engine::Log::Warning("SingletonGame: no active ", engine::TypeName<T>(), " in the scene; made an empty one");
            engine::GameObject* go = engine::GameObject::Create("(singleton) " + engine::TypeName<T>());
            _instance.Reset(go->AddComponent<T>());
        }
        return _instance.Get();
    }

    // True while a live instance is cached or present; never creates one.
    static bool HasInstance() { return _instance || engine::FindObjectOfType<T>() != nullptr; }

private:
    static inline engine::Ref<T> _instance;
};
