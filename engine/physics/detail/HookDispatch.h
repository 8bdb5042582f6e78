#pragma once
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// Calls `hook` on every component of `target`'s object while `alive()` holds. The components are
// taken first, and each is checked before its call: a hook may add, remove or destroy anything.
// Disabled components are told too, as in the engines this mirrors, so they can wake on contact.
template <typename Alive, typename Hook>
void SendToComponents(GameObject* target, Alive alive, Hook hook) {
    if (!target || !target->ActiveInHierarchy()) return;
    std::vector<Ref<Component>> components;
    components.reserve(target->Components().size());
    for (auto& c : target->Components())
        if (c->IsAwake()) components.emplace_back(c.get());
    for (auto& ref : components) {
        if (!alive()) return;
        Component* c = ref.Get();
        if (c && c->gameObject()->ActiveInHierarchy()) hook(c);
    }
}

}  // namespace engine
