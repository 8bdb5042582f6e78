#pragma once
#include "engine/core/Math.h"

namespace engine {

// A collider's volume in world space, in engine terms: what the collision backend is built from
// and what the navigation baker reads.
struct ColliderShape {
    enum class Kind { Box,
                      Sphere,
                      Capsule };
    Kind Type = Kind::Box;
    Vector3 Center{0, 0, 0};
    Quaternion Rotation{1, 0, 0, 0};
    Vector3 HalfExtents{0, 0, 0};  // boxes, along the rotated axes
    float Radius = 0;              // spheres and capsules
    float Height = 0;              // capsules: end to end, caps included (never below 2 * Radius)
    int Axis = 1;                  // capsules: 0 = X, 1 = Y, 2 = Z of Rotation

    // Capsules: the ends of the inner segment.
    void GetSegment(Vector3& a, Vector3& b) const;
    void GetBounds(Vector3& min, Vector3& max) const;
    Vector3 ClosestPoint(const Vector3& point) const;
    bool Contains(const Vector3& point) const;
    // Same size and kind, wherever it is.
    bool SameVolume(const ColliderShape& other) const;
};

}  // namespace engine
