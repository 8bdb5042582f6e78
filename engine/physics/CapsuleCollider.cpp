/*
 * Turns radius, height and axis into a world-space capsule scaled with its object. Params lists
 * the same fields, so changing one makes CurrentShape call WorldShape again.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(CapsuleCollider, [](auto& f) {
    f.Field("IsTrigger", &CapsuleCollider::IsTrigger)
        .Field("Center", &CapsuleCollider::Center)
        .Field("Radius", &CapsuleCollider::Radius)
        .Field("Height", &CapsuleCollider::Height)
        .Field("Direction", &CapsuleCollider::Direction);
});

void CapsuleCollider::GetWorldBounds(Vector3& min, Vector3& max) const { CurrentShape().GetBounds(min, max); }

ColliderShape CapsuleCollider::WorldShape() const {
    Transform* t = transform();
    Vector3 scale = glm::abs(t->LossyScale());
    // Direction is a public field and indexes the scale below, so 7 is taken as 2.
    int axis = std::clamp(Direction, 0, 2);
    // The radius follows the larger of the two cross axes, as in the engines this mirrors.
    float cross = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    ColliderShape s;
    s.Type = ColliderShape::Kind::Capsule;
    s.Center = t->TransformPoint(Center);
    s.Rotation = t->Rotation();
    s.Axis = axis;
    s.Radius = std::abs(Radius) * cross;
    // The caps alone need two radii. With radius 0.5, height 2 and scale (3, 1, 1) along Y, the
    // radius is 1.5 and the height rises from 2 to 3.
    s.Height = std::max(std::abs(Height) * scale[axis], 2.f * s.Radius);
    return s;
}

Collider::ShapeParams CapsuleCollider::Params() const {
    ShapeParams p = Collider::Params();
    p.Radius = Radius;
    p.Height = Height;
    p.Direction = Direction;
    return p;
}

}  // namespace engine
