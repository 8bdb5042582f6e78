#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/Component.h"

namespace engine {

namespace detail {

// Per target type, one answer per concrete component class: 0 not asked yet, 1 not a T,
// otherwise the offset from the Component part to the T part plus CastOffsetBias. A class's
// offset to any of its bases is fixed, so the first dynamic_cast answers for all its objects.
inline constexpr int CastOffsetBias = 1 << 14;
template <typename T>
inline int16_t castAnswers[Component::MaxCastClasses + 1];

}  // namespace detail

// dynamic_cast<T*>(c) for components, answered from a table after the first cast per class:
// lookups run for every component of every object every frame, and a failing dynamic_cast walks
// the class hierarchy comparing type names.
template <typename T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        int cls = c->CastClass();
        std::atomic_ref<int16_t> slot(detail::castAnswers<T>[cls]);
        int16_t answer = slot.load(std::memory_order_relaxed);
        if (answer > 1) return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + (answer - detail::CastOffsetBias));
        if (answer == 1) return nullptr;
        T* t = dynamic_cast<T*>(c);
        if (cls == Component::MaxCastClasses) return t;  // no slot left: always cast
        if (!t) {
            slot.store(1, std::memory_order_relaxed);
        } else {
            std::ptrdiff_t code = reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) + detail::CastOffsetBias;
            if (code > 1 && code <= INT16_MAX) slot.store(static_cast<int16_t>(code), std::memory_order_relaxed);
        }
        return t;
    }
}

}  // namespace engine
