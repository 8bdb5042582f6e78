/*
 * Places a box, given by center and full size, in the world as a rotated shape. Bounds and corners
 * are read from the cached CurrentShape, and Params adds Size so that editing it rebuilds that
 * cache.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(BoxCollider, [](auto& f) {
    f.Field("IsTrigger", &BoxCollider::IsTrigger)
        .Field("Center", &BoxCollider::Center)
        .Field("Size", &BoxCollider::Size);
});

void BoxCollider::GetWorldBounds(Vector3& min, Vector3& max) const { CurrentShape().GetBounds(min, max); }

ColliderShape BoxCollider::WorldShape() const {
    Transform* t = transform();
    ColliderShape s;
    s.Type = ColliderShape::Kind::Box;
    s.Center = t->TransformPoint(Center);
    s.Rotation = t->Rotation();
    // A mirrored scale must not give negative extents: size 2 at scale -3 gives 3.
    s.HalfExtents = glm::abs(Size * t->LossyScale()) * 0.5f;
    return s;
}

Collider::ShapeParams BoxCollider::Params() const {
    ShapeParams p = Collider::Params();
    p.Size = Size;
    return p;
}

std::array<Vector3, 8> BoxCollider::GetWorldCorners() const {
    const ColliderShape& s = CurrentShape();
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the X, Y and Z side: 5 is (+, -, +).
        Vector3 sign((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f);
        corners[i] = s.Center + s.Rotation * (sign * s.HalfExtents);
    }
    return corners;
}

}  // namespace engine
