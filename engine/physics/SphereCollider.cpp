/*
 * Registers the sphere's fields and turns its local Center and Radius into a world shape, from
 * which the bounds follow.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(SphereCollider, [](auto& f) {
    f.Field("IsTrigger", &SphereCollider::IsTrigger)
        .Field("Center", &SphereCollider::Center)
        .Field("Radius", &SphereCollider::Radius);
});

void SphereCollider::GetWorldBounds(Vector3& min, Vector3& max) const { CurrentShape().GetBounds(min, max); }

ColliderShape SphereCollider::WorldShape() const {
    Transform* t = transform();
    Vector3 scale = glm::abs(t->LossyScale());
    ColliderShape s;
    s.Type = ColliderShape::Kind::Sphere;
    s.Center = t->TransformPoint(Center);
    s.Rotation = t->Rotation();
    // The largest axis scale is used, so the shape stays a sphere under uneven scaling: Radius 0.5
    // with scale (1, -3, 2) gives 1.5.
    s.Radius = std::abs(Radius) * std::max({scale.x, scale.y, scale.z});
    return s;
}

Collider::ShapeParams SphereCollider::Params() const {
    ShapeParams p = Collider::Params();
    // Added to the base class's parameters, which stay as they are.
    p.Radius = Radius;
    return p;
}

}  // namespace engine
