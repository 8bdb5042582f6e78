#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class CharacterController;
class Transform;
struct PhysicsBody;
struct PhysicsWorldImpl;

// The collision world behind the colliders of active scene objects. Made on first use; it joins
// the frame once (fixed step: sync moved colliders, find overlaps, report trigger and contact
// hooks). Game code talks to Physics and the components; this is for engine modules.
class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    void Add(Collider& collider);
    // Drops the collider and its overlaps without exit hooks (deactivated or destroyed).
    void Remove(Collider& collider);
    int ColliderCount() const;

    // One fixed step: sync, overlaps, hooks. The loop calls it.
    void Step();
    // Brings every collision object to its transform and fields now.
    void SyncTransforms();
    // Brings one collider to its transform at once (a character after its move).
    void SyncCollider(Collider& collider);
    // Brings the colliders whose transforms moved to them, unless done since the tick moved on
    // (queries call it; field edits wait for the step).
    void EnsureSynced();

    // Level geometry: solid colliders of static objects (what navigation is baked from).
    void ForEachStaticCollider(const std::function<void(Collider&)>& fn) const;

    // Queries. Masks are layer masks; triggers are included only where said.
    void OverlapSphere(const Vector3& center, float radius, int layerMask, std::vector<Collider*>& out);
    bool Raycast(const Vector3& from, const Vector3& to, int layerMask, bool hitTriggers, RaycastHit& hit,
                 const Collider* ignore = nullptr, const std::function<bool(const Collider&)>* accept = nullptr);
    void RaycastAll(const Vector3& from, const Vector3& to, int layerMask, bool hitTriggers,
                    std::vector<RaycastHit>& out);
    // First solid hit of an upright capsule (radius, height end to end) moved from `from` to `to`
    // (its centre), skipping `self`; hit.distance is along the move.
    bool SweepCapsule(const Vector3& from, const Vector3& to, float radius, float height, const Collider* self,
                      int layerMask, RaycastHit& hit);
    // Deepest overlap of such a capsule with solid colliders: the push that resolves it.
    bool CapsulePenetration(const Vector3& center, float radius, float height, const Collider* self, int layerMask,
                            Vector3& push);

    // Layer pairs that neither trigger each other nor block characters.
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    int LayerCollisionMask(int layer) const;

    // Bumped once per frame and after each fixed step; queries resync when it moves on.
    uint64_t Tick() const { return _tick; }
    // Bumped whenever a solid that is not a character appears, moves or changes (characters
    // look for overlaps to get out of only then).
    uint64_t SolidRevision() const { return _solidRevision; }

private:
    PhysicsWorld();
    ~PhysicsWorld();
    // Brings to their transforms the colliders under transforms that moved and the ones added
    // since; with `fields`, also those whose fields were edited (the one look at every collider).
    // In the order of the body list, as a pass over all of them would.
    void Sync(bool fields);
    void CollectUnder(Transform* moved);
    void CollectTriggerEvents();
    void CollectContactEvents();
    void DispatchEvents();

    std::unique_ptr<PhysicsWorldImpl> _impl;
    uint64_t _tick = 1;
    uint64_t _syncedTick = 0;
    uint64_t _solidRevision = 1;
    int _layerMasks[32];
};

}  // namespace engine
