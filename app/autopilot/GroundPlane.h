#pragma once

#include "engine/core/Math.h"

// Who catches whom is decided on the ground: heights are left out.

inline float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Vec::Magnitude(engine::Vector3(a.x - b.x, 0.f, a.z - b.z));
}

// Heading for `at`: moving, and mostly towards it.
inline bool IsComing(const engine::Vector3& position, const engine::Vector3& velocity, const engine::Vector3& at) {
    engine::Vector3 to(at.x - position.x, 0.f, at.z - position.z);
    float speed = engine::Vec::Magnitude(engine::Vector3(velocity.x, 0.f, velocity.z));
    float distance = engine::Vec::Magnitude(to);
    if (speed < 0.3f || distance < 0.01f) return false;
    return (velocity.x * to.x + velocity.z * to.z) / (speed * distance) > 0.5f;
}
