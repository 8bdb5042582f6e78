#pragma once
#include <array>

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 Size{1, 1, 1};  // full extents, before the object's scale
    void GetWorldBounds(Vector3& min, Vector3& max) const override;
    ColliderShape WorldShape() const override;
    ShapeParams Params() const override;
    // The eight corners in world space (for baking level geometry).
    std::array<Vector3, 8> GetWorldCorners() const;
};

}  // namespace engine
