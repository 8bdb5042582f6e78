/*
 * Keeps a collider's world-space shape cached and ties its stay in the physics world to the
 * component hooks. Subclasses supply WorldShape and Params, and queries go through CurrentShape.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

Vector3 Collider::ClosestPoint(const Vector3& point) const { return CurrentShape().ClosestPoint(point); }

const ColliderShape& Collider::CurrentShape() const {
    uint64_t version = transform()->Version();
    ShapeParams params = Params();
    // Either change alone forces a rebuild, as editing a field leaves the transform's version as
    // it was.
    if (version != _shapeVersion || !(params == _shapeParams)) {
        _shape = WorldShape();
        _shapeParams = params;
        _shapeVersion = version;
    }
    // A reference to the cache: a later call may overwrite it, so copy the shape to keep it.
    return _shape;
}

Collider::ShapeParams Collider::Params() const {
    ShapeParams p;
    p.Center = Center;
    p.IsTrigger = IsTrigger;
    return p;
}

// Objects freed without their hooks (program exit) still leave the world tidy.
Collider::~Collider() {
    if (Backend) PhysicsWorld::Get().Remove(*this);
}

void Collider::OnEnable() {
    if (!gameObject()->IsAsset()) PhysicsWorld::Get().Add(*this);
}

void Collider::OnDisable() {
    if (Backend) PhysicsWorld::Get().Remove(*this);
}

void Collider::OnDestroy() {
    if (Backend) PhysicsWorld::Get().Remove(*this);
}

}  // namespace engine
