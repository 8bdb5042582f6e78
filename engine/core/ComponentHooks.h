#pragma once
#include <concepts>
#include <cstdint>
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine {

// Which per-frame and contact hooks a component class overrides, told at compile time: a class
// that keeps Component's own hook names it as a pointer to a member of Component. The frame passes
// over components whose class keeps the empty hook, and the physics modules tell contacts only to
// components that listen. Classes are recorded when added with AddComponent<T> and when
// registered (REGISTER_COMPONENT); a class never recorded gets every hook called.
struct ComponentHooks {
    enum Bits : uint16_t { FixedUpdate = 1,
                           Update = 2,
                           LateUpdate = 4,
                           FrameHooks = 7,
                           TriggerEnter = 1 << 3,
                           TriggerStay = 1 << 4,
                           TriggerExit = 1 << 5,
                           CollisionEnter = 1 << 6,
                           CollisionExit = 1 << 7,
                           TriggerEnter2D = 1 << 8,
                           TriggerExit2D = 1 << 9,
                           CollisionEnter2D = 1 << 10,
                           CollisionExit2D = 1 << 11,
                           All = (1 << 12) - 1 };

    template <typename T>
    static constexpr uint16_t Of() {
        uint16_t mask = 0;
        if constexpr (!requires { { &T::FixedUpdate } -> std::same_as<void (Component::*)()>; }) mask |= FixedUpdate;
        if constexpr (!requires { { &T::Update } -> std::same_as<void (Component::*)()>; }) mask |= Update;
        if constexpr (!requires { { &T::LateUpdate } -> std::same_as<void (Component::*)()>; }) mask |= LateUpdate;
        using Hit = void (Component::*)(Collider*);
        using Hit2D = void (Component::*)(Collider2D*);
        using Touch = void (Component::*)(const Collision&);
        using Touch2D = void (Component::*)(const Collision2D&);
        if constexpr (!requires { { &T::OnTriggerEnter } -> std::same_as<Hit>; }) mask |= TriggerEnter;
        if constexpr (!requires { { &T::OnTriggerStay } -> std::same_as<Hit>; }) mask |= TriggerStay;
        if constexpr (!requires { { &T::OnTriggerExit } -> std::same_as<Hit>; }) mask |= TriggerExit;
        if constexpr (!requires { { &T::OnCollisionEnter } -> std::same_as<Touch>; }) mask |= CollisionEnter;
        if constexpr (!requires { { &T::OnCollisionExit } -> std::same_as<Touch>; }) mask |= CollisionExit;
        if constexpr (!requires { { &T::OnTriggerEnter2D } -> std::same_as<Hit2D>; }) mask |= TriggerEnter2D;
        if constexpr (!requires { { &T::OnTriggerExit2D } -> std::same_as<Hit2D>; }) mask |= TriggerExit2D;
        if constexpr (!requires { { &T::OnCollisionEnter2D } -> std::same_as<Touch2D>; }) mask |= CollisionEnter2D;
        if constexpr (!requires { { &T::OnCollisionExit2D } -> std::same_as<Touch2D>; }) mask |= CollisionExit2D;
        return mask;
    }
    template <typename T>
    static void Record() {
        static const bool recorded [[maybe_unused]] = (Record(typeid(T), Of<T>()), true);
    }

    static void Record(const std::type_info& type, uint16_t mask);
    // The recorded hooks of the class of `c`; All when its class was never recorded.
    static uint16_t Find(const Component& c);
    // Find, kept per class after the first look (main thread only): for every contact of a step.
    static uint16_t Cached(const Component& c) {
        uint16_t mask = _cached[c.CastClass()];
        return mask != 0 ? mask & All : FirstLook(c);
    }

private:
    // 0 = not looked up yet; the top bit marks a known answer (which may be no hooks at all).
    static constexpr uint16_t Known = 0x8000;
    static inline uint16_t _cached[Component::MaxCastClasses + 1] = {};
    static uint16_t FirstLook(const Component& c);
};

}  // namespace engine
