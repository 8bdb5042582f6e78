#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/CollisionFlags.h"

namespace engine {

// An upright capsule moved by sweeps through the level: it slides along walls, steps over edges up
// to StepOffset, walks up slopes up to SlopeLimit and stays on the ground going down them.
// Triggers never block it, but it counts as a collider for them. Solid colliders it bumps get
// OnCollisionEnter/Exit on both sides, in the next fixed step.
class CharacterController : public Collider {
public:
    float Radius = 0.5f;
    float Height = 2.f;       // end to end, caps included
    float StepOffset = 0.3f;  // highest edge walked over without jumping
    float SlopeLimit = 45.f;  // steepest walkable ground, degrees
    float SkinWidth = 0.08f;  // gap the sweeps keep from surfaces

    // Moves by `motion` (world units, not a velocity) and reports the sides that touched.
    CollisionFlags Move(const Vector3& motion);
    bool IsGrounded() const { return _grounded; }
    CollisionFlags Flags() const { return _flags; }
    // Actual velocity of the last move (its displacement over the frame or fixed step).
    Vector3 Velocity() const { return _velocity; }
    // Normal of the ground under the character after the last move (up when not grounded).
    Vector3 GroundNormal() const { return _groundNormal; }

    void GetWorldBounds(Vector3& min, Vector3& max) const override;
    ColliderShape WorldShape() const override;
    ShapeParams Params() const override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    struct Contact {
        Ref<Collider> Other;
        Vector3 Point;
        Vector3 Normal;
    };
    struct Sweeper;

    void Touch(Collider* other, const Vector3& point, const Vector3& normal);

    bool _grounded = false;
    CollisionFlags _flags = CollisionFlags::None;
    Vector3 _velocity{0, 0, 0};
    Vector3 _groundNormal{0, 1, 0};
    // Solid colliders touched since the last fixed step, and as of that step.
    std::vector<Contact> _touchedSinceStep;
    std::vector<Contact> _touching;
    bool _movedSinceStep = false;
    // What the world and this transform looked like after the last move.
    uint64_t _solidRevision = 0;
    uint64_t _movedVersion = 0;
};

}  // namespace engine
