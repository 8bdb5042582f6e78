/*
 * Checks and reshapes the arguments of 3D queries, then hands them to the shared PhysicsWorld,
 * which does the searching. Rays given by direction and distance pass through RayEnd to become a
 * bounded segment; Linecast reduces to Raycast and CheckSphere to OverlapSphere. Layer pair
 * settings and SyncTransforms are forwarded unchanged.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The ray's end, or false when there is no ray to cast.
bool RayEnd(const Vector3& origin, const Vector3& direction, float maxDistance, Vector3& end) {
    Vector3 dir = Vec::Normalized(direction);
    // The negated distance test also refuses NaN. `end` is left untouched on failure.
    if (!Finite(origin) || !Finite(dir) || glm::length(dir) == 0.f || !(maxDistance > 0.f)) return false;
    // An infinite distance becomes MaxDistance here, which keeps the end point finite.
    end = origin + dir * std::min(maxDistance, Physics::MaxDistance);
    return true;
}

}  // namespace

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask) {
    std::vector<Collider*> out;
    // Non-finite input skips the world and gives an empty list.
    if (Finite(center) && std::isfinite(radius)) PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, out);
    return out;
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask) {
    // Builds the full list just to test it, so it costs as much as OverlapSphere, and triggers
    // count here too.
    return !OverlapSphere(center, radius, layerMask).empty();
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                      int layerMask, bool hitTriggers) {
    Vector3 end;
    if (!RayEnd(origin, direction, maxDistance, end)) return false;
    return PhysicsWorld::Get().Raycast(origin, end, layerMask, hitTriggers, hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      bool hitTriggers) {
    RaycastHit hit;
    return Raycast(origin, direction, maxDistance, hit, layerMask, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, bool hitTriggers) {
    std::vector<RaycastHit> hits;
    Vector3 end;
    if (RayEnd(origin, direction, maxDistance, end))
        PhysicsWorld::Get().RaycastAll(origin, end, layerMask, hitTriggers, hits);
    return hits;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                         RaycastHit& hit, int layerMask) {
    const float length = glm::length(direction);
    if (length < 1e-6f || !(maxDistance > 0.f)) return false;
    // Dividing by the length spares a separate normalisation: direction (0, 0, 2) with maxDistance
    // 10 is scaled by 5 and ends 10 units away.
    const Vector3 end = origin + direction * (std::min(maxDistance, MaxDistance) / length);
    // A capsule as tall as it is wide is the sphere.
    return PhysicsWorld::Get().SweepCapsule(origin, end, radius, 2.f * radius, nullptr, layerMask, hit);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask, bool hitTriggers) {
    // Two equal points give length 0, which RayEnd refuses, so the result is false. Points farther
    // apart than MaxDistance are only checked up to that distance.
    return Raycast(start, end - start, glm::length(end - start), hit, layerMask, hitTriggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, bool hitTriggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, hitTriggers);
}

bool Physics::LinecastWhere(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                            const std::function<bool(const Collider&)>& accept) {
    const float length = glm::length(end - start);
    Vector3 to;
    // The length is tested first, so equal points return before the division by zero.
    if (!(length > 0.f) || !RayEnd(start, (end - start) / length, length, to)) return false;
    // Triggers are off and no collider is ignored. `accept` is passed by address, which is enough
    // because the cast finishes before this returns.
    return PhysicsWorld::Get().Raycast(start, to, layerMask, false, hit, nullptr, &accept);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return PhysicsWorld::Get().GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

}  // namespace engine
