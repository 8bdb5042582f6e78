#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(CharacterController, [](auto& f) {
    f.Field("Center", &CharacterController::Center)
        .Field("Radius", &CharacterController::Radius)
        .Field("Height", &CharacterController::Height)
        .Field("StepOffset", &CharacterController::StepOffset)
        .Field("SlopeLimit", &CharacterController::SlopeLimit)
        .Field("SkinWidth", &CharacterController::SkinWidth);
});

namespace {
const Vector3 Up{0, 1, 0};
constexpr float MinMove = 1e-5f;
}  // namespace

// One move's sweeps. They cast a capsule shrunk by the skin and stop a skin short of what they
// hit, so the character's own capsule ends up touching surfaces without the sweeps ever starting
// inside them.
struct CharacterController::Sweeper {
    CharacterController& Owner;
    PhysicsWorld& World;
    float Radius, Height, Skin, WalkableCos;
    int Mask;
    float MaxStepY;  // contacts above this (the feet plus the step height) are walls
    CollisionFlags Flags = CollisionFlags::None;
    Vector3 GroundNormal{0, 1, 0};
    Vector3 WallNormal{0, 0, 0};  // horizontal normal of the first wall met

    bool Sweep(const Vector3& from, const Vector3& motion, RaycastHit& hit) {
        if (glm::length(motion) < MinMove) return false;
        if (!World.SweepCapsule(from, from + motion, Radius, Height, &Owner, Mask, hit)) return false;
        Owner.Touch(hit.collider, hit.point, hit.normal);
        return true;
    }

    // How far to go along `dir` so that the gap along the surface normal stays one skin.
    float Advance(const RaycastHit& hit, const Vector3& dir) const {
        float approach = -glm::dot(dir, hit.normal);
        if (approach <= 1e-3f) return hit.distance;
        return std::max(0.f, hit.distance - Skin / std::max(approach, 0.05f));
    }

    // Ground to stand on: walkable and low enough. The capsule's round bottom meets the edges of
    // steps and ledges at a slant, so there the surface just beyond the edge decides.
    bool IsGround(const RaycastHit& hit, const Vector3& center, Vector3& normal) const {
        if (hit.point.y > MaxStepY || hit.normal.y <= 0.f) return false;
        if (hit.normal.y >= WalkableCos) {
            normal = hit.normal;
            return true;
        }
        Vector3 out(hit.point.x - center.x, 0, hit.point.z - center.z);
        if (glm::length(out) < 1e-4f) return false;
        Vector3 from = hit.point + glm::normalize(out) * 0.05f + Up * 0.1f;
        RaycastHit below;
        if (!World.Raycast(from, from - Up * 0.2f, Mask, false, below, &Owner) || below.normal.y < WalkableCos)
            return false;
        normal = below.normal;
        return true;
    }

    void Depenetrate(Vector3& pos) {
        for (int i = 0; i < 4; ++i) {
            Vector3 push;
            if (!World.CapsulePenetration(pos, Radius, Height, &Owner, Mask, push)) return;
            pos += push + Vec::Normalized(push) * Skin;
        }
    }

    float Rise(Vector3& pos, float up) {
        if (up <= 0.f) return 0.f;
        RaycastHit hit;
        if (!Sweep(pos, Up * (up + Skin), hit) || hit.distance - Skin >= up) {
            pos.y += up;
            return up;
        }
        Flags |= CollisionFlags::Above;
        float t = Advance(hit, Up);
        pos.y += t;
        return t;
    }

    // Collide and slide: what is left of the motion after each hit follows the surface. Walls
    // (too steep, or too high to step on) are taken as vertical, so walking never climbs them.
    Vector3 Slide(Vector3 pos, const Vector3& motion, bool walking) {
        Vector3 remaining = motion;
        Vector3 planes[3];
        int planeCount = 0;
        for (int i = 0; i < 4; ++i) {
            float length = glm::length(remaining);
            if (length < MinMove) break;
            Vector3 dir = remaining / length;
            RaycastHit hit;
            // Looking a skin further keeps the gap when the move ends just short of a surface.
            float t = Sweep(pos, dir * (length + Skin), hit) ? Advance(hit, dir) : length;
            if (t >= length) {
                pos += remaining;
                break;
            }
            pos += dir * t;
            Vector3 n = hit.normal;
            bool walkable = n.y >= WalkableCos && hit.point.y <= MaxStepY;
            if (walking && !walkable) {
                Vector3 flat(n.x, 0, n.z);
                if (glm::length(flat) > 1e-3f) n = glm::normalize(flat);
                if (n.y < -0.5f) {
                    Flags |= CollisionFlags::Above;
                } else {
                    if (!HasFlag(Flags, CollisionFlags::Sides)) WallNormal = n;
                    Flags |= CollisionFlags::Sides;
                }
            }
            Vector3 left = dir * (length - t);
            left -= n * glm::dot(left, n);
            for (int p = 0; p < planeCount; ++p) {
                if (glm::dot(left, planes[p]) >= -1e-6f) continue;
                // Into a corner: only the crease of the two surfaces is left.
                Vector3 crease = glm::cross(planes[p], n);
                float creaseLength = glm::length(crease);
                left =
                    creaseLength < 1e-4f ? Vector3(0) : crease / creaseLength * glm::dot(left, crease / creaseLength);
            }
            if (planeCount < 3) planes[planeCount++] = n;
            if (glm::dot(left, motion) <= 0.f) break;
            remaining = left;
        }
        return pos;
    }

    // Whether the wall met is taller than a step, right where it was met (then stepping is futile).
    bool WallAboveStep(const Vector3& center) const {
        if (glm::length(WallNormal) < 0.5f) return false;
        Vector3 from(center.x, MaxStepY + 0.05f, center.z);
        RaycastHit hit;
        return World.Raycast(from, from - WallNormal * (Radius + 2.f * Skin + 0.05f), Mask, false, hit, &Owner);
    }

    // Down to the ground, looking `snap` further when the character stood on ground before (so it
    // stays on it down slopes and steps). True when it ends on ground.
    bool Land(Vector3& pos, float drop, float snap) {
        float probe = drop + snap + Skin;
        RaycastHit hit;
        if (!Sweep(pos, -Up * probe, hit)) {
            pos.y -= drop;
            return false;
        }
        Vector3 normal;
        if (IsGround(hit, pos, normal)) {
            // Rest one skin above it; a character that sank into the gap is lifted back.
            float t = hit.distance - Skin / std::max(hit.normal.y, 0.05f);
            pos.y -= std::clamp(t, -Skin, probe);
            Flags |= CollisionFlags::Below;
            GroundNormal = normal;
            return true;
        }
        if (hit.distance > drop) {
            pos.y -= drop;
            return false;
        }
        // Too steep to stand on: slide down along it.
        Flags |= CollisionFlags::Sides;
        float t = Advance(hit, -Up);
        pos.y -= t;
        pos = Slide(pos, -Up * (drop - t), false);
        return false;
    }
};

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!IsInWorld()) return CollisionFlags::None;
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        Log::Warning("CharacterController.Move: ignored a non-finite motion on ", gameObject()->Name());
        return CollisionFlags::None;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    world.EnsureSynced();
    ColliderShape shape = WorldShape();
    float skin = std::clamp(SkinWidth, 1e-3f, shape.Radius * 0.5f);
    Sweeper sweeper{*this,
                    world,
                    shape.Radius - skin,
                    shape.Height - 2.f * skin,
                    skin,
                    std::cos(std::clamp(SlopeLimit, 0.f, 89.f) * Mathf::Deg2Rad),
                    world.LayerCollisionMask(gameObject()->Layer()),
                    0.f};

    Vector3 start = shape.Center;
    Vector3 pos = start;
    // Sweeps never end inside anything; only a teleport or a solid that moved can overlap us.
    if (_solidRevision != world.SolidRevision() || _movedVersion != transform()->Version()) sweeper.Depenetrate(pos);
    Vector3 walk(motion.x, 0, motion.z);
    bool wasGrounded = _grounded;
    float stepOffset = std::clamp(StepOffset, 0.f, shape.Height * 0.5f);
    sweeper.MaxStepY = start.y - shape.Height * 0.5f + stepOffset;

    // Up (a jump, or the step height), along, then down to the ground.
    auto attempt = [&](float step, Vector3& end) {
        sweeper.Flags = CollisionFlags::None;
        sweeper.WallNormal = Vector3(0);
        Vector3 p = pos;
        float rise = sweeper.Rise(p, std::max(motion.y, 0.f) + step);
        p = sweeper.Slide(p, walk, true);
        bool grounded = false;
        if (motion.y <= 0.f)
            grounded = sweeper.Land(p, std::min(rise, step) - motion.y, wasGrounded ? stepOffset : 0.f);
        end = p;
        return grounded;
    };
    size_t contactMark = _touchedSinceStep.size();
    Vector3 end;
    bool grounded = attempt(0.f, end);
    if (wasGrounded && motion.y <= 0.f && stepOffset > 0.f && HasFlag(sweeper.Flags, CollisionFlags::Sides) &&
        !sweeper.WallAboveStep(end)) {
        // Blocked while walking: try again from the step height, and keep that only if it got the
        // character onto something higher.
        CollisionFlags plainFlags = sweeper.Flags;
        Vector3 plainNormal = sweeper.GroundNormal;
        std::vector<Contact> plainContacts(_touchedSinceStep.begin() + contactMark, _touchedSinceStep.end());
        _touchedSinceStep.resize(contactMark);
        Vector3 stepped;
        if (attempt(stepOffset, stepped) && stepped.y > end.y + 1e-3f) {
            end = stepped;
            grounded = true;
        } else {
            sweeper.Flags = plainFlags;
            sweeper.GroundNormal = plainNormal;
            _touchedSinceStep.resize(contactMark);
            for (auto& c : plainContacts) Touch(c.Other.Get(), c.Point, c.Normal);
        }
    }

    _grounded = grounded;
    _flags = sweeper.Flags;
    _groundNormal = grounded ? sweeper.GroundNormal : Up;
    Vector3 delta = end - start;
    transform()->SetPosition(transform()->Position() + delta);
    float dt = Time::DeltaTime();
    _velocity = dt > 0.f ? delta / dt : Vector3(0);
    _movedSinceStep = true;
    world.SyncCollider(*this);
    _solidRevision = world.SolidRevision();
    _movedVersion = transform()->Version();
    return _flags;
}

void CharacterController::Touch(Collider* other, const Vector3& point, const Vector3& normal) {
    if (!other) return;
    for (auto& c : _touchedSinceStep)
        if (c.Other.Raw() == other) return;
    _touchedSinceStep.push_back({Ref<Collider>(other), point, normal});
}

void CharacterController::GetWorldBounds(Vector3& min, Vector3& max) const { CurrentShape().GetBounds(min, max); }

ColliderShape CharacterController::WorldShape() const {
    Transform* t = transform();
    Vector3 scale = glm::abs(t->LossyScale());
    ColliderShape s;
    s.Type = ColliderShape::Kind::Capsule;
    s.Center = t->TransformPoint(Center);
    // Always upright, whatever the object's rotation.
    s.Rotation = Quat::Identity;
    s.Axis = 1;
    s.Radius = std::max(std::abs(Radius) * std::max(scale.x, scale.z), 0.01f);
    s.Height = std::max(std::abs(Height) * scale.y, 2.f * s.Radius);
    return s;
}

Collider::ShapeParams CharacterController::Params() const {
    ShapeParams p;
    p.Center = Center;
    p.Radius = Radius;
    p.Height = Height;
    p.Direction = 1;
    return p;
}

void CharacterController::OnDisable() {
    Collider::OnDisable();
    _grounded = false;
    _velocity = Vector3(0);
}

}  // namespace engine
