#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/detail/ColliderShape.h"

namespace engine {

class PhysicsWorld;

// A collision volume taken from its object's transform (position, rotation, lossy scale).
// Triggers report enter/stay/exit in the fixed step to the hooks of both objects.
// Only colliders of active scene objects are in the physics world (templates never are).
class Collider : public Component {
public:
    bool IsTrigger = false;
    Vector3 Center{0, 0, 0};

    // World-space axis-aligned bounds of the volume.
    virtual void GetWorldBounds(Vector3& min, Vector3& max) const = 0;
    // Closest point of the volume to `point` (the point itself when inside).
    virtual Vector3 ClosestPoint(const Vector3& point) const;
    // The volume in world space, from the current transform.
    virtual ColliderShape WorldShape() const = 0;

    // Everything the volume depends on besides the transform; the physics world compares it each
    // step, so edits of the public fields take effect in the next fixed step.
    struct ShapeParams {
        Vector3 Center{0, 0, 0};
        Vector3 Size{0, 0, 0};
        float Radius = 0;
        float Height = 0;
        int Direction = 0;
        bool IsTrigger = false;
        bool operator==(const ShapeParams&) const = default;
    };
    virtual ShapeParams Params() const;
    // WorldShape, kept until the transform (or an ancestor) or Params change: queries ask for the
    // volumes of resting colliders over and over. WorldShape must depend on nothing else.
    const ColliderShape& CurrentShape() const;

    // In the physics world now (active, enabled, not a template).
    bool IsInWorld() const { return Backend != nullptr; }

    ~Collider() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Physics-module bookkeeping (the collision object behind this collider).
    void* Backend = nullptr;
    uint64_t SyncedVersion = ~0ull;

private:
    mutable ColliderShape _shape;
    mutable ShapeParams _shapeParams;
    mutable uint64_t _shapeVersion = ~0ull;
};

}  // namespace engine
