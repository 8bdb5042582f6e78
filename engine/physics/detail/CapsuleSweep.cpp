#include "engine/physics/detail/CapsuleSweep.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float Upright = 0.9999f;

bool IsUpright(const Quaternion& q) { return (q * Vector3(0, 1, 0)).y >= Upright; }

// Closest pair between the vertical segment [a, b] (a below b, same x and z) and a box centred
// at the origin with half extents `h`, in the box's frame.
void SegmentBox(const Vector3& a, const Vector3& b, const Vector3& h, Vector3& onSegment, Vector3& onBox) {
    float x = std::clamp(a.x, -h.x, h.x);
    float z = std::clamp(a.z, -h.z, h.z);
    float segY, boxY;
    if (b.y < -h.y) {
        segY = b.y;
        boxY = -h.y;
    } else if (a.y > h.y) {
        segY = a.y;
        boxY = h.y;
    } else {
        // The heights overlap: any common height, the middle of the overlap.
        segY = boxY = (std::max(a.y, -h.y) + std::min(b.y, h.y)) * 0.5f;
    }
    onSegment = Vector3(a.x, segY, a.z);
    onBox = Vector3(x, boxY, z);
}

}  // namespace

bool CapsuleSweep::Supports(const ColliderShape& v) {
    switch (v.Type) {
        case ColliderShape::Kind::Sphere:
            return true;
        case ColliderShape::Kind::Box:
            return IsUpright(v.Rotation);
        case ColliderShape::Kind::Capsule: {
            Vector3 a, b;
            v.GetSegment(a, b);
            Vector3 d = b - a;
            float len = glm::length(d);
            return len < 1e-6f || std::abs(d.y) / len >= Upright;
        }
    }
    return false;
}

CapsuleSweep::Contact CapsuleSweep::Distance(const ColliderShape& v, const Vector3& center, float radius,
                                             float halfSegment) {
    Contact c;
    Vector3 lo = center - Vector3(0, halfSegment, 0);
    Vector3 hi = center + Vector3(0, halfSegment, 0);
    Vector3 onSegment, onVolume;
    float volumeRadius = 0;
    switch (v.Type) {
        case ColliderShape::Kind::Box: {
            Quaternion inv = glm::inverse(v.Rotation);
            Vector3 a = inv * (lo - v.Center), b = inv * (hi - v.Center);
            if (a.y > b.y) std::swap(a, b);
            Vector3 s, p;
            SegmentBox(a, b, v.HalfExtents, s, p);
            Vector3 d = s - p;
            if (glm::length(d) < 1e-6f) {
                // The segment runs through the box: out along the nearest side.
                Vector3 depth = v.HalfExtents - glm::abs(s);
                int axis = depth.x < depth.z ? 0 : 2;
                if (depth.y < depth[axis]) axis = 1;
                Vector3 n(0);
                n[axis] = s[axis] >= 0 ? 1.f : -1.f;
                c.Normal = v.Rotation * n;
                c.Distance = -depth[axis] - radius;
                p[axis] = v.HalfExtents[axis] * n[axis];
                c.Point = v.Center + v.Rotation * p;
                return c;
            }
            onSegment = v.Center + v.Rotation * s;
            onVolume = v.Center + v.Rotation * p;
            break;
        }
        case ColliderShape::Kind::Sphere: {
            float y = std::clamp(v.Center.y, lo.y, hi.y);
            onSegment = Vector3(center.x, y, center.z);
            onVolume = v.Center;
            volumeRadius = v.Radius;
            break;
        }
        case ColliderShape::Kind::Capsule: {
            Vector3 a, b;
            v.GetSegment(a, b);
            if (a.y > b.y) std::swap(a, b);
            // Two vertical segments: horizontal offset plus the gap between their heights.
            float segY, otherY;
            if (hi.y < a.y) {
                segY = hi.y;
                otherY = a.y;
            } else if (lo.y > b.y) {
                segY = lo.y;
                otherY = b.y;
            } else {
                segY = otherY = (std::max(lo.y, a.y) + std::min(hi.y, b.y)) * 0.5f;
            }
            onSegment = Vector3(center.x, segY, center.z);
            onVolume = Vector3(a.x, otherY, a.z);
            volumeRadius = v.Radius;
            break;
        }
    }
    Vector3 d = onSegment - onVolume;
    float len = glm::length(d);
    c.Normal = len > 1e-6f ? d / len : Vector3(0, 1, 0);
    c.Distance = len - radius - volumeRadius;
    c.Point = onVolume + c.Normal * volumeRadius;
    return c;
}

bool CapsuleSweep::Sweep(const ColliderShape& v, const Vector3& from, const Vector3& motion, float radius,
                         float halfSegment, float& fraction, Contact& contact) {
    float length = glm::length(motion);
    if (length < 1e-7f) return false;
    // Conservative advancement: the surfaces cannot meet sooner than their distance allows.
    constexpr float touch = 1e-4f;
    float t = 0;
    for (int i = 0; i < 32; ++i) {
        Contact c = Distance(v, from + motion * t, radius, halfSegment);
        if (c.Distance <= touch) {
            // Already touching and moving away: free to go.
            if (glm::dot(motion, c.Normal) >= 0.f) return false;
            fraction = t;
            contact = c;
            return true;
        }
        t += c.Distance / length;
        if (t >= 1.f) return false;
    }
    // Grazing along a surface without meeting it.
    return false;
}

}  // namespace engine
