#pragma once
#include "engine/core/Math.h"
#include "engine/physics/detail/ColliderShape.h"

namespace engine {

// Closed-form distance and sweep of an upright capsule against the volumes characters meet most:
// spheres, upright capsules and boxes turned only about the vertical. Much cheaper than GJK; the
// collision world falls back to GJK for anything else.
class CapsuleSweep {
public:
    struct Contact {
        float Distance = 0;       // between the surfaces; negative when they overlap
        Vector3 Normal{0, 1, 0};  // from the volume towards the capsule
        Vector3 Point{0, 0, 0};   // on the volume
    };

    static bool Supports(const ColliderShape& volume);
    // `halfSegment`: half the length of the capsule's straight part.
    static Contact Distance(const ColliderShape& volume, const Vector3& center, float radius, float halfSegment);
    // First touch along `motion` (fraction of it); false when the capsule gets through or moves away.
    static bool Sweep(const ColliderShape& volume, const Vector3& from, const Vector3& motion, float radius,
                      float halfSegment, float& fraction, Contact& contact);
};

}  // namespace engine
