#pragma once
#include <concepts>
#include <cstdint>
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine {

// Which per-frame hooks a component class overrides, told at compile time: a class that keeps
// Component's own hook names it as `void (Component::*)()`. The frame passes over components
// whose class keeps the empty hook. Classes are recorded when added with AddComponent<T> and when
// registered (REGISTER_COMPONENT); a class never recorded gets every hook called.
struct ComponentHooks {
    enum Bits : uint8_t { FixedUpdate = 1,
                          Update = 2,
                          LateUpdate = 4,
                          All = 7 };

    template <typename T>
    static constexpr uint8_t Of() {
        uint8_t mask = 0;
        if constexpr (!requires { { &T::FixedUpdate } -> std::same_as<void (Component::*)()>; }) mask |= FixedUpdate;
        if constexpr (!requires { { &T::Update } -> std::same_as<void (Component::*)()>; }) mask |= Update;
        if constexpr (!requires { { &T::LateUpdate } -> std::same_as<void (Component::*)()>; }) mask |= LateUpdate;
        return mask;
    }
    template <typename T>
    static void Record() {
        static const bool recorded [[maybe_unused]] = (Record(typeid(T), Of<T>()), true);
    }

    static void Record(const std::type_info& type, uint8_t mask);
    // The recorded hooks of the class of `c`; All when its class was never recorded.
    static uint8_t Find(const Component& c);
};

}  // namespace engine
