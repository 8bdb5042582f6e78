/*
 * Mirrors engine colliders into a Bullet collision world and turns overlaps and character touches
 * into component hooks. Add creates a PhysicsBody per collider, Sync brings bodies up to date with
 * their transforms and fields, and Step then collects events and delivers them. Trigger pairs come
 * from the Bullet broadphase, while contact pairs come from what character controllers recorded
 * during their own moves. Both are compared with the pairs kept from the step before to tell enter
 * from exit. Collection finishes before any hook runs, so hooks can change the scene without
 * disturbing the pair lists being walked.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/detail/HookDispatch.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {
namespace {

std::unique_ptr<btConvexShape> MakeShape(const ColliderShape& s) {
    // Sizes are raised to at least 0.001, so a collider scaled to zero still gets a shape with
    // some volume.
    constexpr float tiny = 1e-3f;
    switch (s.Type) {
        case ColliderShape::Kind::Box:
            return std::make_unique<btBoxShape>(ToBt(glm::max(s.HalfExtents, Vector3(tiny))));
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.Radius, tiny));
        case ColliderShape::Kind::Capsule: {
            float r = std::max(s.Radius, tiny);
            // Bullet wants the length between the cap centres, not end to end: Height 2 with
            // radius 0.5 gives a cylinder of 1.
            float cylinder = std::max(s.Height - 2.f * r, 0.f);
            if (s.Axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (s.Axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    return nullptr;
}

btTransform Placement(const ColliderShape& s) {
    const Quaternion& q = s.Rotation;
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(s.Center));
}

// Puts the smaller id first, so a pair has one key whichever side is named first: ids 7 and 3 give
// {3, 7}.
PairKey KeyOf(const Collider* a, const Collider* b) {
    uint64_t x = a->GetInstanceID(), y = b->GetInstanceID();
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

bool BothInWorld(const Ref<Collider>& a, const Ref<Collider>& b) { return a && b && a->IsInWorld() && b->IsInWorld(); }

// A real contact, not just shared bounds: GJK between the shapes' cores, which touch when closer
// than their margins (the margin is the radius of spheres and capsules, the rounding of boxes).
bool Touching(const PhysicsBody& a, const PhysicsBody& b) {
    const btTransform& ta = a.Object.getWorldTransform();
    const btTransform& tb = b.Object.getWorldTransform();
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    // The guess is the starting search direction and must not be zero, which it would be for two
    // shapes with the same centre.
    if (guess.fuzzyZero()) guess = btVector3(1, 0, 0);
    btGjkEpaSolver2::sResults result;
    if (btGjkEpaSolver2::Distance(a.Shape.get(), ta, b.Shape.get(), tb, guess, result))
        return result.distance <= a.Shape->getMargin() + b.Shape->getMargin();
    // The cores themselves overlap.
    return true;
}

bool ListensToStay(const Ref<Collider>& side) {
    Collider* c = side.Get();
    return c && HasListener(c->gameObject(), ComponentHooks::TriggerStay);
}

// Walks two sorted pair lists: gone(old), kept(old, now), fresh(now).
template <typename Gone, typename Kept, typename Fresh>
void Diff(const PairList& before, const PairList& now, Gone gone, Kept kept, Fresh fresh) {
    // Both lists must be sorted by Key without duplicates. With before {1, 2} and now {2, 3} this
    // calls gone(1), kept(2) and fresh(3).
    auto old = before.begin();
    auto cur = now.begin();
    while (old != before.end() || cur != now.end()) {
        if (cur == now.end() || (old != before.end() && old->Key < cur->Key)) {
            gone(*old++);
        } else if (old == before.end() || cur->Key < old->Key) {
            fresh(*cur++);
        } else {
            kept(*old++, *cur++);
        }
    }
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // Never freed: colliders released at program exit may still leave it.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<PhysicsWorldImpl>()) {
    // All bits set: every layer collides with every other until IgnoreLayerCollision clears a bit.
    std::fill(std::begin(_layerMasks), std::end(_layerMasks), ~0);
    // New pairs are found once per step for everything that moved, not on every single move.
    _impl->Broadphase.m_deferedcollide = true;
    // Moving the tick on makes the first query of each frame sync again. Capturing this is fine
    // because Get never frees the world.
    PlayerLoop::AddSystem(LoopPhase::EarlyUpdate, [this] { ++_tick; });
    PlayerLoop::AddSystem(LoopPhase::FixedUpdate, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() = default;

int PhysicsWorld::ColliderCount() const { return static_cast<int>(_impl->Bodies.size()); }

void PhysicsWorld::Add(Collider& collider) {
    // A set Backend means the collider is already in the world, so a second Add changes nothing.
    if (collider.Backend) return;
    auto body = std::make_unique<PhysicsBody>();
    body->Owner = &collider;
    body->Character = dynamic_cast<CharacterController*>(&collider) != nullptr;
    body->Object.setUserPointer(body.get());
    body->Params = collider.Params();
    body->Volume = collider.WorldShape();
    body->Shape = MakeShape(body->Volume);
    body->Object.setCollisionShape(body->Shape.get());
    body->Object.setWorldTransform(Placement(body->Volume));
    body->Object.setCollisionFlags(body->Trigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
    body->Object.setActivationState(DISABLE_DEACTIVATION);
    bool trigger = body->Trigger();
    // Triggers pair with everything but solids only with triggers, so the broadphase never builds
    // solid against solid pairs. Contacts of characters do not depend on it; they come from their
    // own moves.
    _impl->World.addCollisionObject(&body->Object, trigger ? TriggerGroup : SolidGroup, trigger ? -1 : TriggerGroup);
    body->Index = _impl->Bodies.size();
    collider.Backend = body.get();
    collider.SyncedVersion = collider.transform()->Version();
    collider.transform()->WatchMoves();
    if (!body->Character && !trigger) ++_solidRevision;
    _impl->MovedBodies.push_back(body.get());
    _impl->FreshBodies.push_back(body.get());
    _impl->Bodies.push_back(std::move(body));
    // Fields are usually set right after AddComponent: look again before the next query.
    _syncedTick = 0;
}

void PhysicsWorld::Remove(Collider& collider) {
    auto* body = static_cast<PhysicsBody*>(collider.Backend);
    if (!body) return;
    // The Bullet world, MovedBodies and FreshBodies hold raw pointers to the body, so it has to
    // leave them before pop_back below frees it.
    _impl->World.removeCollisionObject(&body->Object);
    uint64_t id = collider.GetInstanceID();
    for (auto* pairs : {&_impl->Triggers, &_impl->Contacts})
        std::erase_if(*pairs, [id](const OverlapPair& p) { return p.Key.first == id || p.Key.second == id; });
    if (body->Moved) std::erase(_impl->MovedBodies, body);
    std::erase(_impl->FreshBodies, body);
    if (body->Character) {
        auto& cc = static_cast<CharacterController&>(collider);
        cc._touching.clear();
        cc._touchedSinceStep.clear();
        cc._movedSinceStep = false;
    }
    // Clearing Backend makes a repeated Remove harmless and lets the collider be added again.
    collider.Backend = nullptr;
    collider.SyncedVersion = ~0ull;
    auto& bodies = _impl->Bodies;
    size_t index = body->Index;
    // Fills the gap with the last body instead of shifting the rest: removing index 1 of 5 moves
    // the body at 4 to 1. Its Index must be updated too, since Sync sorts by it and the next
    // Remove finds the slot through it.
    std::swap(bodies[index], bodies.back());
    bodies[index]->Index = index;
    bodies.pop_back();
}

void PhysicsWorld::SyncCollider(Collider& collider) {
    auto* body = static_cast<PhysicsBody*>(collider.Backend);
    if (!body) return;
    uint64_t version = collider.transform()->Version();
    Collider::ShapeParams params = collider.Params();
    // Cheap way out when neither the transform nor the fields changed, so callers may pass
    // colliders that need no work.
    if (version == collider.SyncedVersion && params == body->Params) return;
    // The flag keeps a body from entering MovedBodies twice in one step, however often it is
    // synced.
    if (!body->Moved) _impl->MovedBodies.push_back(body);
    body->Moved = true;
    // Only a body that is a trigger both before and after is left out; switching between trigger
    // and solid changes what blocks characters, so it counts.
    if (!body->Character && !(params.IsTrigger && body->Params.IsTrigger)) ++_solidRevision;
    ColliderShape shape = collider.WorldShape();
    auto& world = _impl->World;
    // The filter group is set when an object is added, and assigning the new shape frees the old
    // one, so the object is taken out of the world first and added again afterwards.
    if (params.IsTrigger != body->Params.IsTrigger || !shape.SameVolume(body->Volume)) {
        // New size or role: a new shape and broadphase entry (trigger pairs are kept, so a pair
        // that still overlaps reports no new enter).
        world.removeCollisionObject(&body->Object);
        body->Params = params;
        body->Shape = MakeShape(shape);
        body->Object.setCollisionShape(body->Shape.get());
        body->Object.setCollisionFlags(params.IsTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
        body->Object.setWorldTransform(Placement(shape));
        world.addCollisionObject(&body->Object, params.IsTrigger ? TriggerGroup : SolidGroup,
                                 params.IsTrigger ? -1 : TriggerGroup);
    } else {
        body->Params = params;
        body->Object.setWorldTransform(Placement(shape));
        // Refreshes only this object's bounds; new pairs wait for computeOverlappingPairs in Step.
        world.updateSingleAabb(&body->Object);
    }
    body->Volume = shape;
    collider.SyncedVersion = version;
}

// Moving a parent moves its children, so this descends the hierarchy, skipping branches whose
// MovesWatched() is false. A collider can be gathered twice when both it and a parent moved; Sync
// removes the repeats.
void PhysicsWorld::CollectUnder(Transform* moved) {
    for (auto& c : moved->gameObject()->Components())
        if (auto* collider = ComponentCast<Collider>(c.get()); collider && collider->Backend)
            _impl->ToSync.push_back(static_cast<PhysicsBody*>(collider->Backend));
    for (Transform* child : moved->Children())
        if (child->MovesWatched()) CollectUnder(child);
}

// Gathers the candidates from moved transforms, new bodies and, with fields, edited parameters,
// then syncs each one once in body order.
void PhysicsWorld::Sync(bool fields) {
    auto& impl = *_impl;
    auto& todo = impl.ToSync;
    todo.clear();
    Transform::TakeMoved(impl.MovedTransforms);
    for (Transform* t : impl.MovedTransforms)
        if (t) CollectUnder(t);
    todo.insert(todo.end(), impl.FreshBodies.begin(), impl.FreshBodies.end());
    impl.FreshBodies.clear();
    if (fields)
        for (auto& body : impl.Bodies)
            if (!(body->Owner->Params() == body->Params)) todo.push_back(body.get());
    // The broadphase tree, and so the order of equally near hits, depends on the order of updates.
    std::sort(todo.begin(), todo.end(), [](const PhysicsBody* a, const PhysicsBody* b) { return a->Index < b->Index; });
    // Index is unique to a body, so after the sort repeats are neighbours and unique drops them
    // all.
    todo.erase(std::unique(todo.begin(), todo.end()), todo.end());
    for (PhysicsBody* body : todo) SyncCollider(*body->Owner);
    _syncedTick = _tick;
}

void PhysicsWorld::SyncTransforms() { Sync(true); }

void PhysicsWorld::EnsureSynced() {
    // Add resets _syncedTick to 0, which never equals _tick since that starts at 1 and only grows,
    // so the next query after an Add always syncs.
    if (_syncedTick != _tick) Sync(false);
}

// The order matters. Pairs are computed from synced bounds, and the Moved flags must last until
// CollectTriggerEvents has used them. They are cleared before the hooks run, so that a body moved
// by a hook is flagged for the next step.
void PhysicsWorld::Step() {
    Sync(true);
    _impl->World.computeOverlappingPairs();
    CollectTriggerEvents();
    CollectContactEvents();
    for (PhysicsBody* body : _impl->MovedBodies) body->Moved = false;
    _impl->MovedBodies.clear();
    DispatchEvents();
    // Hooks may have moved things: the next query looks again.
    ++_tick;
}

// Stamps each kept pair that still touches with the current step number and puts unknown ones into
// a separate list. Kept pairs without the stamp have ended. The kept list stays sorted by key,
// which the binary search relies on.
void PhysicsWorld::CollectTriggerEvents() {
    auto& impl = *_impl;
    auto& kept = impl.Triggers;
    auto& began = impl.BeganTriggers;
    began.clear();
    const uint64_t step = ++impl.TriggerStep;
    btBroadphasePairArray& pairs = impl.Broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair& pair = pairs[i];
        PhysicsBody* a = PhysicsBody::Of(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
        PhysicsBody* b = PhysicsBody::Of(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
        if (!a || !b || (!a->Trigger() && !b->Trigger())) continue;
        // The pair remembers its last answer (0 = new pair, 1 = apart, 2 = touching); only
        // pairs where something moved are tested again.
        int& state = pair.m_internalTmpValue;
        if (state == 0 || a->Moved || b->Moved) state = Touching(*a, *b) ? 2 : 1;
        if (state != 2) continue;
        if (a->Owner->gameObject() == b->Owner->gameObject()) continue;
        // Checked after the touch test, so the remembered answer stays current for ignored layers
        // too. Ignoring two layers during an overlap leaves the pair unstamped and so ends it with
        // an exit; allowing them again brings a new enter even if nothing moved.
        if (GetIgnoreLayerCollision(a->Layer(), b->Layer())) continue;
        PairKey key = KeyOf(a->Owner, b->Owner);
        auto at = std::lower_bound(kept.begin(), kept.end(), key, [](const OverlapPair& p, const PairKey& k) { return p.Key < k; });
        if (at != kept.end() && at->Key == key) {
            at->SeenStep = step;
            continue;
        }
        // Makes A the collider with the smaller id, matching the key, so the order of the sides
        // does not depend on the broadphase.
        if (a->Owner->GetInstanceID() != key.first) std::swap(a, b);
        began.push_back({key, Ref<Collider>(a->Owner), Ref<Collider>(b->Owner)});
        began.back().SeenStep = step;
    }
    std::sort(began.begin(), began.end());
    // Events in the order of the pairs: the kept ones stay or end, the new ones begin.
    using Kind = PhysicsEvent::Kind;
    bool ended = false;
    auto fresh = began.begin();
    // Walks both sorted lists together. With kept pairs 2 and 5, of which 5 has ended, and new
    // pair 3, the order is stay 2, enter 3, exit 5.
    for (const OverlapPair& p : kept) {
        for (; fresh != began.end() && fresh->Key < p.Key; ++fresh) impl.Events.push_back({Kind::TriggerEnter, fresh->A, fresh->B});
        if (p.SeenStep == step) {
            // Most pairs stay with no one listening (a shelf inside a zone): no event for those.
            // A listener that a hook of this step adds hears the stays from the next step.
            if (ListensToStay(p.A) || ListensToStay(p.B))
                impl.Events.push_back({Kind::TriggerStay, p.A, p.B});
        } else {
            impl.Events.push_back({Kind::TriggerExit, p.A, p.B});
            ended = true;
        }
    }
    for (; fresh != began.end(); ++fresh) impl.Events.push_back({Kind::TriggerEnter, fresh->A, fresh->B});
    if (ended) std::erase_if(kept, [step](const OverlapPair& p) { return p.SeenStep != step; });
    if (!began.empty()) {
        const auto middle = static_cast<std::ptrdiff_t>(kept.size());
        // The events above have already copied the references, so the new pairs can be moved out.
        // Both halves are sorted, and merging them restores the order for the next step's search.
        kept.insert(kept.end(), std::make_move_iterator(began.begin()), std::make_move_iterator(began.end()));
        std::inplace_merge(kept.begin(), kept.begin() + middle, kept.end());
    }
}

// Builds this step's list of touches from all characters and compares it with the last one. Pairs
// in both lists report nothing, as there is no hook here for a lasting contact.
void PhysicsWorld::CollectContactEvents() {
    auto& impl = *_impl;
    PairList now;
    for (auto& body : impl.Bodies) {
        if (!body->Character) continue;
        auto& cc = static_cast<CharacterController&>(*body->Owner);
        // A character that did not move keeps touching what it touched.
        if (cc._movedSinceStep) {
            // Replaces the old touches with those of all moves since the last step. A character
            // that moved and touched nothing gets an empty list, which ends its earlier contacts.
            cc._touching = std::move(cc._touchedSinceStep);
            cc._touchedSinceStep.clear();
            cc._movedSinceStep = false;
        }
        for (auto& contact : cc._touching) {
            Collider* other = contact.Other.Get();
            if (!other || !other->IsInWorld()) continue;
            if (GetIgnoreLayerCollision(body->Layer(), other->gameObject()->Layer())) continue;
            // A is the character even when its id is the larger one, because the normal is stored
            // as seen from its side.
            now.push_back({KeyOf(&cc, other), Ref<Collider>(&cc), contact.Other, contact.Point, contact.Normal});
        }
    }
    // Two characters bumping into each other make one pair.
    std::stable_sort(now.begin(), now.end());
    // The first of several entries with the same key survives, with its own point and normal.
    now.erase(std::unique(now.begin(), now.end(), [](auto& x, auto& y) { return x.Key == y.Key; }), now.end());
    using Kind = PhysicsEvent::Kind;
    Diff(
        impl.Contacts, now,
        [&](const OverlapPair& p) {
            // An exit carries the point and normal of the last step in which the pair still
            // touched.
            if (BothInWorld(p.A, p.B)) impl.Events.push_back({Kind::CollisionExit, p.A, p.B, p.Point, p.Normal});
        },
        [](const OverlapPair&, const OverlapPair&) {},
        [&](const OverlapPair& p) {
            impl.Events.push_back({Kind::CollisionEnter, p.A, p.B, p.Point, p.Normal});
        });
    impl.Contacts = std::move(now);
}

void PhysicsWorld::DispatchEvents() {
    using Kind = PhysicsEvent::Kind;
    using Hooks = ComponentHooks;
    // Swapped, not moved: both lists keep their room from step to step.
    auto& events = _impl->Delivering;
    events.clear();
    events.swap(_impl->Events);
    for (auto& e : events) {
        // Each side hears of the other; a hook that deactivates or destroys either one ends the
        // pair's reporting at once.
        auto alive = [&e] { return BothInWorld(e.A, e.B); };
        // Reports the event to one side. The sign turns the normal around for the other side: A
        // gets (0, 1, 0) as stored, B gets (0, -1, 0).
        auto tell = [&](const Ref<Collider>& self, const Ref<Collider>& other, float sign) {
            if (!alive()) return;
            GameObject* otherObject = other->gameObject();
            Collision collision{other.Get(), otherObject, e.Point, e.Normal * sign};
            // Indexed by the event's type, so the order must match PhysicsEvent::Kind.
            static constexpr uint16_t bits[] = {Hooks::TriggerEnter, Hooks::TriggerStay, Hooks::TriggerExit,
                                                Hooks::CollisionEnter, Hooks::CollisionExit};
            SendToComponents(self->gameObject(), bits[static_cast<int>(e.Type)], alive, [&](Component* c) {
                switch (e.Type) {
                    case Kind::TriggerEnter:
                        c->OnTriggerEnter(other.Get());
                        break;
                    case Kind::TriggerStay:
                        c->OnTriggerStay(other.Get());
                        break;
                    case Kind::TriggerExit:
                        c->OnTriggerExit(other.Get());
                        break;
                    case Kind::CollisionEnter:
                        c->OnCollisionEnter(collision);
                        break;
                    case Kind::CollisionExit:
                        c->OnCollisionExit(collision);
                        break;
                }
            });
        };
        tell(e.A, e.B, 1.f);
        tell(e.B, e.A, -1.f);
    }
    events.clear();
}

void PhysicsWorld::ForEachStaticCollider(const std::function<void(Collider&)>& fn) const {
    // References are collected first because fn may add or remove colliders, which would upset a
    // walk over the body list. Each is checked again before its call, so one removed by an earlier
    // call is skipped.
    std::vector<Ref<Collider>> found;
    for (auto& body : _impl->Bodies)
        if (!body->Trigger() && !body->Character && body->Owner->gameObject()->IsStatic())
            found.emplace_back(body->Owner);
    for (auto& ref : found)
        if (ref && ref->IsInWorld()) fn(*ref);
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) {
        Log::Error("IgnoreLayerCollision: layers must be 0..31, got ", layer1, " and ", layer2);
        return;
    }
    // Written for both layers to keep the table symmetric: ignoring 3 and 5 clears bit 5 in mask 3
    // and bit 3 in mask 5. GetIgnoreLayerCollision can then look at one side only.
    auto set = [&](int a, int b) {
        if (ignore)
            _layerMasks[a] &= ~(1 << b);
        else
            _layerMasks[a] |= 1 << b;
    };
    set(layer1, layer2);
    set(layer2, layer1);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    // Layers out of range count as not ignored, in line with LayerCollisionMask, which returns
    // Everything for them.
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) return false;
    return !LayerMask::Contains(_layerMasks[layer1], layer2);
}

int PhysicsWorld::LayerCollisionMask(int layer) const {
    return layer >= 0 && layer < 32 ? _layerMasks[layer] : LayerMask::Everything;
}

}  // namespace engine
