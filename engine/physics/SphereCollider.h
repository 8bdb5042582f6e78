#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float Radius = 0.5f;  // scaled by the largest axis of the object's scale
    void GetWorldBounds(Vector3& min, Vector3& max) const override;
    ColliderShape WorldShape() const override;
    ShapeParams Params() const override;
};

}  // namespace engine
