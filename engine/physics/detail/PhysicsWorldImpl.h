#pragma once
// Inside of the physics module only: the Bullet side of the collision world.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace engine {

// One collider's collision object.
struct PhysicsBody {
    Collider* Owner = nullptr;
    btCollisionObject Object;
    std::unique_ptr<btConvexShape> Shape;
    ColliderShape Volume;          // as last synced
    Collider::ShapeParams Params;  // as last synced
    bool Character = false;
    bool Moved = true;  // since the last fixed step: its overlaps need testing again
    size_t Index = 0;

    bool Trigger() const { return Params.IsTrigger; }
    int Layer() const { return Owner->gameObject()->Layer(); }
    static PhysicsBody* Of(const btCollisionObject* object) {
        return static_cast<PhysicsBody*>(object->getUserPointer());
    }
};

// A hook to deliver once the step's overlaps are known. Normal points from B towards A.
struct PhysicsEvent {
    enum class Kind { TriggerEnter,
                      TriggerStay,
                      TriggerExit,
                      CollisionEnter,
                      CollisionExit };
    Kind Type;
    Ref<Collider> A, B;
    Vector3 Point{0, 0, 0};
    Vector3 Normal{0, 0, 0};
};

// Ordered by instance id, so events come out in the same order on every run.
using PairKey = std::pair<uint64_t, uint64_t>;

struct OverlapPair {
    PairKey Key;
    Ref<Collider> A, B;
    Vector3 Point{0, 0, 0};
    Vector3 Normal{0, 0, 0};
    uint64_t SeenStep = 0;  // trigger pairs: the last step that found them touching
    bool operator<(const OverlapPair& o) const { return Key < o.Key; }
};
// Sorted by key.
using PairList = std::vector<OverlapPair>;

// Broadphase groups: solids only pair with triggers; characters find solids by sweeping.
constexpr int SolidGroup = 1;
constexpr int TriggerGroup = 2;

struct PhysicsWorldImpl {
    btDefaultCollisionConfiguration Config;
    btCollisionDispatcher Dispatcher{&Config};
    btDbvtBroadphase Broadphase;
    btCollisionWorld World{&Dispatcher, &Broadphase, &Config};
    std::vector<std::unique_ptr<PhysicsBody>> Bodies;
    // Bodies whose Moved or Fresh is set (each once), so a step resets only those.
    std::vector<PhysicsBody*> MovedBodies;
    // Added since the last sync: fields are usually set right after AddComponent.
    std::vector<PhysicsBody*> FreshBodies;
    std::vector<Transform*> MovedTransforms;  // scratch of the sync
    std::vector<PhysicsBody*> ToSync;         // scratch of the sync
    // Touching trigger pairs, kept from step to step; a step adds the ones that begin and drops
    // the ones that end.
    PairList Triggers;
    PairList BeganTriggers;  // scratch of a step
    uint64_t TriggerStep = 0;
    PairList Contacts;
    std::vector<PhysicsEvent> Events;
    std::vector<PhysicsEvent> Delivering;  // the events being told, while hooks may add more
};

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

}  // namespace engine
