/*
 * Scalar, vector and rotation helpers over GLM. Angles are degrees at the interface and radians
 * inside, and the guards cover zero lengths and rounding that would otherwise give NaN.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Mathf::Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
float Mathf::Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
int Mathf::Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Using floor keeps negative input in range: -30 with length 360 gives 330.
float Mathf::Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}
// Takes the shorter way round: from 350 to 10 gives 20, and from 10 to 350 gives 340, returned as
// -20.
float Mathf::DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.f);
    return d > 180.f ? d - 360.f : d;
}

float Vec::Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
float Vec::Magnitude(const Vector3& v) { return glm::length(v); }
Vector3 Vec::Normalized(const Vector3& v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : Vector3(0);
}
Vector3 Vec::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float m = glm::length(d);
    // The zero test matters when maxDelta is negative, where the division below would otherwise be
    // by zero.
    if (m <= maxDelta || m == 0.f) return target;
    return current + d / m * maxDelta;
}

Quaternion Quat::Euler(const Vector3& degrees) {
    Vector3 r = degrees * Mathf::Deg2Rad;
    Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

Vector3 Quat::ToEuler(const Quaternion& qIn) {
    // Inverse of Euler(): rotation matrix R = Ry * Rx * Rz.
    Quaternion q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin returns NaN.
    sx = Mathf::Clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    // Near 90 degrees of pitch, Y and Z turn about the same axis, so the other branch puts the
    // whole turn into y and leaves z at 0.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    auto wrap = [](float deg) {
        float w = std::fmod(deg, 360.f);
        if (w < 0) w += 360.f;
        // Rounding noise just under a full turn, such as 359.99995, becomes 0.
        if (w >= 360.f - 1e-4f) w = 0.f;
        return w;
    };
    return {wrap(x * Mathf::Rad2Deg), wrap(y * Mathf::Rad2Deg), wrap(z * Mathf::Rad2Deg)};
}

Quaternion Quat::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Vec::Normalized(forward);
    if (glm::length(f) < 1e-5f) return Identity;
    Vector3 r = glm::cross(up, f);
    // A forward parallel to `up` leaves no right axis, so X stands in for up: looking straight up
    // gives Z as right.
    if (glm::length(r) < 1e-5f) r = glm::cross(Vector3(1, 0, 0), f);
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float Quat::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return 2.f * std::acos(std::min(d, 1.f)) * Mathf::Rad2Deg;
}

}  // namespace engine
