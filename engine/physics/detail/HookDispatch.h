#pragma once
#include <vector>

#include "engine/core/ComponentHooks.h"
#include "engine/core/GameObject.h"

namespace engine {

// Calls `hook` on every component of `target`'s object whose class overrides the hook `bit` (see
// ComponentHooks) while `alive()` holds. The components are taken first, and each is checked
// before its call: a hook may add, remove or destroy anything. Disabled components are told too,
// as in the engines this mirrors, so they can wake on contact. Objects without a listener cost a
// look at their components' classes, nothing more.
// Whether a component of the object would hear the hook `bit` now.
inline bool HasListener(const GameObject* target, uint16_t bit) {
    if (!target || !target->ActiveInHierarchy()) return false;
    for (auto& c : target->Components())
        if (c->IsAwake() && (ComponentHooks::Cached(*c) & bit)) return true;
    return false;
}

template <typename Alive, typename Hook>
void SendToComponents(GameObject* target, uint16_t bit, Alive alive, Hook hook) {
    if (!target || !target->ActiveInHierarchy()) return;
    // Most objects have one listener at most; the list is only built for more.
    Component* only = nullptr;
    int listeners = 0;
    for (auto& c : target->Components())
        if (c->IsAwake() && (ComponentHooks::Cached(*c) & bit)) {
            only = c.get();
            ++listeners;
        }
    if (listeners == 0) return;
    if (listeners == 1) {
        if (alive() && only->gameObject()->ActiveInHierarchy()) hook(only);
        return;
    }
    std::vector<Ref<Component>> components;
    components.reserve(listeners);
    for (auto& c : target->Components())
        if (c->IsAwake() && (ComponentHooks::Cached(*c) & bit)) components.emplace_back(c.get());
    for (auto& ref : components) {
        if (!alive()) return;
        Component* c = ref.Get();
        if (c && c->gameObject()->ActiveInHierarchy()) hook(c);
    }
}

}  // namespace engine
