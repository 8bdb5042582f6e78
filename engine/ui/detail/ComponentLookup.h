#pragma once
#include <type_traits>
#include <typeinfo>

#include "engine/core/GameObject.h"

namespace engine {

// GetComponent for final widget types by exact type: layout and hit testing visit every widget
// every frame, and this spares the dynamic casts of the general lookup. Comparing the type
// records by address holds because the program is linked statically (one record per type).
template <typename T>
T* FindExact(const GameObject* go) {
    static_assert(std::is_final_v<T>);
    for (auto& c : go->Components()) {
        const Component& component = *c;
        if (&typeid(component) == &typeid(T)) return static_cast<T*>(c.get());
    }
    return nullptr;
}

}  // namespace engine
