/*
 * Answers geometric questions about one box, sphere or capsule in world space. Each query switches
 * on Type. Boxes are handled by turning the point into the box's own frame, where the faces line
 * up with the axes, while capsules are reduced to their inner segment and then treated as a sphere
 * around its nearest point. Nothing is cached, so results follow the fields as they are at the
 * call.
 */
#include "engine/physics/detail/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    Vector3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A capsule no taller than its caps has a segment of zero length; returning early avoids
    // dividing by zero.
    if (len2 < 1e-12f) return a;
    float t = std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
    return a + ab * t;
}

Vector3 ClosestOnSphere(const Vector3& center, float radius, const Vector3& p) {
    Vector3 d = p - center;
    float len = glm::length(d);
    // A point inside is its own closest point, which also keeps a zero length out of the division
    // below.
    if (len <= radius) return p;
    return center + d * (radius / len);
}

}  // namespace

void ColliderShape::GetSegment(Vector3& a, Vector3& b) const {
    Vector3 axis(0);
    axis[std::clamp(Axis, 0, 2)] = 1.f;
    // Height includes the caps, so Height 2 with Radius 0.5 puts the ends 0.5 from Center. A
    // Height below 2 * Radius collapses to a sphere.
    Vector3 half = Rotation * axis * std::max(Height * 0.5f - Radius, 0.f);
    a = Center - half;
    b = Center + half;
}

void ColliderShape::GetBounds(Vector3& min, Vector3& max) const {
    switch (Type) {
        case Kind::Box: {
            glm::mat3 m = glm::mat3_cast(Rotation);
            Vector3 e(0);
            // Summing the absolute rotated axes gives the tightest world box: half extents of 1
            // turned 45 degrees about Y reach about 1.414 along X and Z.
            for (int col = 0; col < 3; ++col) e += glm::abs(m[col]) * HalfExtents[col];
            min = Center - e;
            max = Center + e;
            return;
        }
        case Kind::Sphere:
            min = Center - Vector3(Radius);
            max = Center + Vector3(Radius);
            return;
        case Kind::Capsule: {
            Vector3 a, b;
            GetSegment(a, b);
            min = glm::min(a, b) - Vector3(Radius);
            max = glm::max(a, b) + Vector3(Radius);
            return;
        }
    }
}

Vector3 ColliderShape::ClosestPoint(const Vector3& point) const {
    switch (Type) {
        case Kind::Box: {
            Vector3 local = glm::inverse(Rotation) * (point - Center);
            Vector3 clamped = glm::clamp(local, -HalfExtents, HalfExtents);
            return Center + Rotation * clamped;
        }
        case Kind::Sphere:
            return ClosestOnSphere(Center, Radius, point);
        case Kind::Capsule: {
            Vector3 a, b;
            GetSegment(a, b);
            return ClosestOnSphere(ClosestOnSegment(a, b, point), Radius, point);
        }
    }
    return point;
}

bool ColliderShape::Contains(const Vector3& point) const {
    switch (Type) {
        case Kind::Box: {
            Vector3 local = glm::abs(glm::inverse(Rotation) * (point - Center));
            return local.x <= HalfExtents.x && local.y <= HalfExtents.y && local.z <= HalfExtents.z;
        }
        case Kind::Sphere:
            return glm::length(point - Center) <= Radius;
        case Kind::Capsule: {
            Vector3 a, b;
            GetSegment(a, b);
            return glm::length(point - ClosestOnSegment(a, b, point)) <= Radius;
        }
    }
    return false;
}

bool ColliderShape::SameVolume(const ColliderShape& o) const {
    // The comparison is exact and covers fields the kind does not use.
    return Type == o.Type && HalfExtents == o.HalfExtents && Radius == o.Radius && Height == o.Height && Axis == o.Axis;
}

}  // namespace engine
