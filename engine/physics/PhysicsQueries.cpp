// The queries of the collision world: overlaps, rays and character sweeps.
#include <BulletCollision/NarrowPhaseCollision/btGjkConvexCast.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/CapsuleSweep.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {
namespace {

// A Bullet proxy points back at its collision object, which leads to the engine's body. The
// filters below also cope with a null result.
PhysicsBody* BodyOf(const btBroadphaseProxy* proxy) {
    return PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Rays ignore triggers unless asked, other layers, and colliders the ray starts inside.
struct RayFilter {
    int Mask;
    bool HitTriggers;
    Vector3 Origin;
    const Collider* Ignore = nullptr;
    const std::function<bool(const Collider&)>* Accept = nullptr;  // the caller's own test, last
    bool Accepts(const PhysicsBody* body) const {
        // The cheap tests come first, so the volume test and the caller's function run only for
        // bodies that passed them.
        if (!body || body->Owner == Ignore || !LayerMask::Contains(Mask, body->Layer())) return false;
        if (body->Trigger() && !HitTriggers) return false;
        if (body->Volume.Contains(Origin)) return false;
        // Bullet asks this before its exact ray test, so the caller's function may also see
        // colliders that the ray then misses.
        return !Accept || (*Accept)(*body->Owner);
    }
};

// Keeps only the nearest hit. The override replaces Bullet's own group and mask test, leaving the
// choice wholly to the filter.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    RayFilter Filter;
    ClosestRay(const btVector3& from, const btVector3& to, RayFilter filter)
        : ClosestRayResultCallback(from, to), Filter(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Filter.Accepts(BodyOf(proxy)); }
};

// Keeps each accepted hit in parallel arrays, in no order of distance.
struct AllRays : btCollisionWorld::AllHitsRayResultCallback {
    RayFilter Filter;
    AllRays(const btVector3& from, const btVector3& to, RayFilter filter)
        : AllHitsRayResultCallback(from, to), Filter(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Filter.Accepts(BodyOf(proxy)); }
};

// What blocks a character: solid colliders of the layers it collides with, never itself.
struct SolidFilter {
    // May be null, as for a sphere cast, and then no collider is left out as the caller's own.
    const Collider* Self;
    int Mask;
    bool Accepts(const PhysicsBody* body) const {
        return body && body->Owner != Self && !body->Trigger() && LayerMask::Contains(Mask, body->Layer());
    }
};

// Reduces the contacts of a probe to the single deepest one, and records the push that would move
// the probe out of it.
struct DeepestContact : btCollisionWorld::ContactResultCallback {
    SolidFilter Filter;
    const btCollisionObject* Probe;
    // Distances are negative when shapes overlap. Starting just below zero ignores mere touching
    // and overlaps of up to 0.0001.
    float Deepest = -1e-4f;
    btVector3 Push{0, 0, 0};
    bool Found = false;
    DeepestContact(SolidFilter filter, const btCollisionObject* probe) : Filter(filter), Probe(probe) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Filter.Accepts(BodyOf(proxy)); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float d = cp.getDistance();
        if (d < Deepest) {
            Deepest = d;
            // The normal points from the second object towards the first.
            btVector3 n = a->getCollisionObject() == Probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            // d is negative here, so -d is the depth: a distance of -0.2 with normal (0, 1, 0)
            // pushes by (0, 0.2, 0).
            Push = n * -d;
            Found = true;
        }
        return 0;
    }
};

// Gathers bodies by bounding box alone; the callers still have to filter them and test the real
// shape.
struct AabbCollector : btBroadphaseAabbCallback {
    std::vector<PhysicsBody*> Found;
    bool process(const btBroadphaseProxy* proxy) override {
        Found.push_back(BodyOf(proxy));
        return true;
    }
};

// No rotation, so a capsule placed with this stands along the y axis.
btTransform At(const Vector3& p) { return btTransform(btQuaternion::getIdentity(), ToBt(p)); }

// The distance is in world units, so callers first multiply Bullet's fraction by the length of
// their segment.
void Fill(RaycastHit& hit, PhysicsBody* body, const btVector3& point, const btVector3& normal, float distance) {
    hit.collider = body->Owner;
    hit.gameObject = body->Owner->gameObject();
    hit.transform = body->Owner->transform();
    hit.point = FromBt(point);
    hit.normal = Vec::Normalized(FromBt(normal));
    hit.distance = distance;
}

btCapsuleShape UprightCapsule(float radius, float height) {
    radius = std::max(radius, 1e-3f);
    // Bullet's capsule height is only the part between the cap centres: radius 0.5 and height 2
    // give 1. A height of twice the radius or less gives 0, a sphere.
    return btCapsuleShape(radius, std::max(height - 2.f * radius, 0.f));
}

}  // namespace

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask, std::vector<Collider*>& out) {
    out.clear();
    // Negated so that NaN is refused too; a radius of zero is allowed.
    if (!(radius >= 0.f)) return;
    // Must come before the broadphase is read, so that the boxes and volumes are up to date.
    EnsureSynced();
    AabbCollector candidates;
    // The box around the sphere is only a first pass; its corners reach farther than the radius,
    // so the distance test below decides.
    _impl->Broadphase.aabbTest(ToBt(center - Vector3(radius)), ToBt(center + Vector3(radius)), candidates);
    for (PhysicsBody* body : candidates.Found) {
        if (!body || !LayerMask::Contains(layerMask, body->Layer())) continue;
        // Measures to the nearest point of the collider, and exact touching counts as overlap.
        if (glm::length(body->Volume.ClosestPoint(center) - center) <= radius) out.push_back(body->Owner);
    }
    // Broadphase order depends on history; callers get the same answer for the same scene.
    std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
}

bool PhysicsWorld::Raycast(const Vector3& from, const Vector3& to, int layerMask, bool hitTriggers, RaycastHit& hit,
                           const Collider* ignore, const std::function<bool(const Collider&)>* accept) {
    EnsureSynced();
    // The ray's start doubles as the filter's Origin, which is how colliders around the start are
    // left out.
    ClosestRay ray(ToBt(from), ToBt(to), RayFilter{layerMask, hitTriggers, from, ignore, accept});
    _impl->World.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    // On a miss `hit` keeps whatever the caller had in it.
    if (!ray.hasHit()) return false;
    // The fraction runs from 0 to 1 along the segment: 0.25 of an 8 unit ray is a distance of 2.
    Fill(hit, PhysicsBody::Of(ray.m_collisionObject), ray.m_hitPointWorld, ray.m_hitNormalWorld,
         ray.m_closestHitFraction * glm::length(to - from));
    return true;
}

void PhysicsWorld::RaycastAll(const Vector3& from, const Vector3& to, int layerMask, bool hitTriggers,
                              std::vector<RaycastHit>& out) {
    out.clear();
    EnsureSynced();
    AllRays ray(ToBt(from), ToBt(to), RayFilter{layerMask, hitTriggers, from});
    _impl->World.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    float length = glm::length(to - from);
    // The arrays share one index per hit, so they must be read together before sorting.
    for (int i = 0; i < ray.m_collisionObjects.size(); ++i) {
        RaycastHit hit;
        Fill(hit, PhysicsBody::Of(ray.m_collisionObjects[i]), ray.m_hitPointWorld[i], ray.m_hitNormalWorld[i],
             ray.m_hitFractions[i] * length);
        out.push_back(hit);
    }
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

// Moves an upright capsule in a straight line and reports the first solid collider it meets.
// `from` and `to` are positions of the capsule's centre, and hit.distance is how far that centre
// travels before contact.
bool PhysicsWorld::SweepCapsule(const Vector3& from, const Vector3& to, float radius, float height,
                                const Collider* self, int layerMask, RaycastHit& hit) {
    float length = glm::length(to - from);
    // A move this short has no usable direction, so it reports no hit even if the capsule already
    // touches something.
    if (length < 1e-6f) return false;
    btCapsuleShape shape = UprightCapsule(radius, height);
    btTransform start = At(from), end = At(to);
    // Candidates from the bounds of the whole move; then the closed form where the shape allows
    // it, else a linear GJK cast (cheaper than the world's sweep, which also allows for turning).
    btVector3 min0, max0, min1, max1;
    shape.getAabb(start, min0, max0);
    shape.getAabb(end, min1, max1);
    // The capsule does not turn, so the box around its start and end bounds covers the whole path.
    min0.setMin(min1);
    max0.setMax(max1);
    AabbCollector candidates;
    _impl->Broadphase.aabbTest(min0, max0, candidates);
    SolidFilter filter{self, layerMask};
    btConvexCast::CastResult best;
    // 1 stands for the whole move. Contacts must be strictly earlier, so one exactly at the end is
    // not reported, and the first candidate wins a tie.
    best.m_fraction = 1.f;
    PhysicsBody* bestBody = nullptr;
    // Distance from the centre to either cap centre: height 2 and radius 0.5 give 0.5, a sphere
    // gives 0.
    float halfSegment = std::max(height * 0.5f - radius, 0.f);
    for (PhysicsBody* body : candidates.Found) {
        if (!filter.Accepts(body)) continue;
        if (CapsuleSweep::Supports(body->Volume)) {
            float fraction;
            CapsuleSweep::Contact contact;
            if (CapsuleSweep::Sweep(body->Volume, from, to - from, radius, halfSegment, fraction, contact) &&
                fraction < best.m_fraction) {
                best.m_fraction = fraction;
                best.m_normal = ToBt(contact.Normal);
                best.m_hitPoint = ToBt(contact.Point);
                bestBody = body;
            }
            // The closed form's answer is final for these shapes, so a miss does not go on to GJK.
            continue;
        }
        btVoronoiSimplexSolver simplex;
        btGjkConvexCast cast(&shape, body->Shape.get(), &simplex);
        // A separate result, so a failed or farther cast cannot disturb the best one so far.
        btConvexCast::CastResult result;
        result.m_fraction = best.m_fraction;
        const btTransform& at = body->Object.getWorldTransform();
        // The body's transform is given as both its start and its end, which makes it stand still
        // during the cast. A normal of almost no length is refused because it gives no direction.
        if (cast.calcTimeOfImpact(start, end, at, at, result) && result.m_normal.length2() > 1e-6f &&
            result.m_fraction < best.m_fraction) {
            best = result;
            bestBody = body;
        }
    }
    if (!bestBody) return false;
    Fill(hit, bestBody, best.m_hitPoint, best.m_normal, best.m_fraction * length);
    return true;
}

// Finds how to move an overlapping capsule out of its deepest contact. Only that contact is
// answered, so after applying `push` the capsule may still overlap another collider.
bool PhysicsWorld::CapsulePenetration(const Vector3& center, float radius, float height, const Collider* self,
                                      int layerMask, Vector3& push) {
    btCapsuleShape shape = UprightCapsule(radius, height);
    // A temporary object, never added to the world. The shape is declared before it because the
    // probe only points to it.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(At(center));
    DeepestContact contact(SolidFilter{self, layerMask}, &probe);
    _impl->World.contactTest(&probe, contact);
    if (!contact.Found) return false;
    push = FromBt(contact.Push);
    return true;
}

}  // namespace engine
