#pragma once
// The engine's names for GLM's vector types; game code uses only these.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

// RGBA, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline constexpr float Epsilon = 1e-6f;
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
int Clamp(int v, int lo, int hi);
float Lerp(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float DeltaAngle(float current, float target);
}  // namespace Mathf

namespace Vec {
inline const Vector3 Zero{0, 0, 0};
inline const Vector3 One{1, 1, 1};
inline const Vector3 Up{0, 1, 0};
inline const Vector3 Forward{0, 0, 1};
inline const Vector3 Right{1, 0, 0};
float Distance(const Vector3& a, const Vector3& b);
float Magnitude(const Vector3& v);
Vector3 Normalized(const Vector3& v);  // zero stays zero
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
}  // namespace Vec

namespace Quat {
inline const Quaternion Identity{1, 0, 0, 0};
// Euler angles in degrees, applied Z, then X, then Y (the usual engine order).
Quaternion Euler(const Vector3& degrees);
Vector3 ToEuler(const Quaternion& q);  // each in [0, 360)
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec::Up);
float Angle(const Quaternion& a, const Quaternion& b);  // degrees
}  // namespace Quat

}  // namespace engine
