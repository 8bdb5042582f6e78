#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float Radius = 0.5f;
    float Height = 2.f;  // end to end, caps included
    int Direction = 1;   // 0 = X, 1 = Y, 2 = Z axis of the object
    void GetWorldBounds(Vector3& min, Vector3& max) const override;
    ColliderShape WorldShape() const override;
    ShapeParams Params() const override;
};

}  // namespace engine
