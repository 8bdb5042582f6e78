/*
 * Times one fixed physics step of a furnished level in the engine, the same kind of step written
 * directly on Bullet, and two scene queries. The engine benchmarks share the global PlayerLoop and
 * Random: BuildLevel resets the first and seeds the second, some untimed steps settle the new
 * scene, and the timed loop follows. RawBulletLevel uses the same seed and repeats the draws of
 * BuildLevel, so a change to the layout, or to the number or order of draws, has to be made in
 * both or their times no longer compare.
 */
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/KinematicWalker.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Size is the full extent, not half of it: the floor, 1 thick and centred at y = -0.5, has its top
// at y = 0, where the characters stand.
GameObject* StaticBox(const Vector3& center, const Vector3& size) {
    GameObject* go = GameObject::Create("Wall");
    go->SetStatic(true);
    go->transform()->SetPosition(center);
    go->AddComponent<BoxCollider>()->Size = size;
    return go;
}

// A 40 x 40 level: floor, outer walls and 56 boxes of furniture; 50 triggers; `walkers`
// walking capsule characters, which it returns.
std::vector<KinematicWalker*> BuildLevel(int walkers = 30) {
    PlayerLoop::ResetForTests();
    Random::InitState(7);
    StaticBox({0, -0.5f, 0}, {40, 1, 40});
    // The inner faces lie at 20 (20.5 less half of 1), flush with the floor's edge, and the length
    // of 42 closes the corners.
    StaticBox({20.5f, 1.5f, 0}, {1, 3, 42});
    StaticBox({-20.5f, 1.5f, 0}, {1, 3, 42});
    StaticBox({0, 1.5f, 20.5f}, {42, 3, 1});
    StaticBox({0, 1.5f, -20.5f}, {42, 3, 1});
    // Furniture on a jittered 8 x 7 grid, leaving lanes between.
    for (int i = 0; i < 56; ++i) {
        Vector3 size(Random::Range(0.5f, 2.5f), Random::Range(0.3f, 2.f), Random::Range(0.5f, 2.5f));
        // For i = 10 the cell is column 2, row 1, so the box lands at x = -7.5, z = -10, each
        // shifted by up to 1. Half the height as y rests it on the floor.
        Vector3 at(-17.5f + (i % 8) * 5.f + Random::Range(-1.f, 1.f), size.y / 2,
                   -15.f + (i / 8) * 5.f + Random::Range(-1.f, 1.f));
        StaticBox(at, size)->transform()->SetEulerAngles({0, Random::Range(0.f, 90.f), 0});
    }
    for (int i = 0; i < 50; ++i) {
        GameObject* go = GameObject::Create("Zone");
        go->transform()->SetPosition({Random::Range(-18.f, 18.f), 1, Random::Range(-18.f, 18.f)});
        if (i % 2) {
            auto* box = go->AddComponent<BoxCollider>();
            box->Size = {2, 2, 2};
            box->IsTrigger = true;
        } else {
            auto* sphere = go->AddComponent<SphereCollider>();
            sphere->Radius = 1.5f;
            sphere->IsTrigger = true;
        }
    }
    std::vector<KinematicWalker*> out;
    for (int i = 0; i < walkers; ++i) {
        GameObject* go = GameObject::Create("Bot");
        // Six to a row: i = 7 starts at x = -9, z = -12.5. The rows fall midway between the
        // furniture rows, which are centred at z = -15, -10 and so on before jitter.
        go->transform()->SetPosition({-15.f + (i % 6) * 6.f, 0.f, -17.5f + (i / 6) * 5.f});
        auto* cc = go->AddComponent<CharacterController>();
        cc->Center = {0, 1, 0};
        cc->Radius = 0.4f;
        cc->Height = 1.8f;
        auto* walker = go->AddComponent<KinematicWalker>();
        walker->MaxSpeed = 4.f;
        out.push_back(walker);
    }
    return out;
}

// Takes one random draw per walker for a heading; the speed of 4 equals the MaxSpeed set in
// BuildLevel.
void Wander(const std::vector<KinematicWalker*>& walkers) {
    for (auto* w : walkers) {
        float a = Random::Range(0.f, 2.f * Mathf::PI);
        w->SetDesiredVelocity({std::cos(a) * 4.f, 0, std::sin(a) * 4.f});
    }
}

// One frame holding one fixed step: 30 characters walk (with gravity, walls and steps), every
// collider is synced, trigger overlaps are found and reported.
void BM_PhysicsFixedStep(benchmark::State& state) {
    auto walkers = BuildLevel();
    Wander(walkers);
    // Untimed steps, so that taking in a level full of new colliders does not count towards the
    // result.
    for (int i = 0; i < 10; ++i) PlayerLoop::Step(0.02);
    int frame = 0;
    for (auto _ : state) {
        // 50 steps of 0.02 s make one simulated second; fresh headings keep walkers from pushing
        // against the same wall for the whole run.
        if (++frame % 50 == 0) Wander(walkers);
        PlayerLoop::Step(0.02);
    }
    PlayerLoop::ResetForTests();
}
BENCHMARK(BM_PhysicsFixedStep)->Unit(benchmark::kMicrosecond);

// The same level with 30 capsules moved by their transforms (as navigation agents move bots) and
// one walking player: syncing and trigger overlaps without the sweeps.
void BM_PhysicsFixedStepMovedCapsules(benchmark::State& state) {
    auto player = BuildLevel(1);
    Wander(player);
    std::vector<Transform*> bots;
    for (int i = 0; i < 30; ++i) {
        GameObject* go = GameObject::Create("Agent");
        auto* capsule = go->AddComponent<CapsuleCollider>();
        // Half the height, so the capsule's bottom sits at the transform and positions are given
        // at the feet. RawBulletLevel::MoveAgent adds the same 0.9.
        capsule->Center = {0, 0.9f, 0};
        capsule->Radius = 0.4f;
        capsule->Height = 1.8f;
        bots.push_back(go->transform());
    }
    for (int i = 0; i < 10; ++i) PlayerLoop::Step(0.02);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < bots.size(); ++i) {
            // Bots circle the centre 0.01 radians per frame, on radii from 4 (i = 0) to 18.5 (i =
            // 29), inside the walls at 20. The outermost covers about 0.185 a step. Setting
            // positions directly lets them pass through furniture.
            float a = frame * 0.01f + i;
            bots[i]->SetPosition({std::cos(a) * (4.f + i * 0.5f), 0, std::sin(a) * (4.f + i * 0.5f)});
        }
        if (frame % 50 == 0) Wander(player);
        PlayerLoop::Step(0.02);
    }
    PlayerLoop::ResetForTests();
}
BENCHMARK(BM_PhysicsFixedStepMovedCapsules)->Unit(benchmark::kMicrosecond);

// The scene of BM_PhysicsFixedStepMovedCapsules written straight against Bullet, for the budget
// of the engine's bookkeeping: the same boxes, triggers and capsules in the same broadphase
// groups, the same moves, and per step only what the engine needs Bullet for: the moved
// volumes' bounds, the broadphase pairs, a GJK test of the trigger pairs where something moved,
// and the pairs that begin or end. The player walks with a sweep along its move, a slide along
// what that hits and a sweep down to the ground, Bullet's usual way; hooks are not called (no
// one listens in this scene).
class RawBulletLevel {
public:
    // Single bits, since Bullet tests groups against masks bitwise; Add chooses the masks.
    static constexpr int SolidGroup = 1;
    static constexpr int TriggerGroup = 2;

    // The Bullet object's user pointer leads back to its Body, so a Body must keep its address for
    // as long as it is in the world.
    struct Body {
        btCollisionObject Object;
        std::unique_ptr<btConvexShape> Shape;
        bool Trigger = false;
        // Starts true because Add also puts the body in _moved; the flag and membership of that
        // list change together.
        bool Moved = true;
    };

    RawBulletLevel() {
        // Leaves the pair search to computeOverlappingPairs, instead of searching on each
        // insertion and each change of bounds.
        _broadphase.m_deferedcollide = true;
        Random::InitState(7);
        Box({0, -0.5f, 0}, {40, 1, 40}, 0.f, false);
        Box({20.5f, 1.5f, 0}, {1, 3, 42}, 0.f, false);
        Box({-20.5f, 1.5f, 0}, {1, 3, 42}, 0.f, false);
        Box({0, 1.5f, 20.5f}, {42, 3, 1}, 0.f, false);
        Box({0, 1.5f, -20.5f}, {42, 3, 1}, 0.f, false);
        // The same random draws, in the same order, as BuildLevel.
        for (int i = 0; i < 56; ++i) {
            Vector3 size(Random::Range(0.5f, 2.5f), Random::Range(0.3f, 2.f), Random::Range(0.5f, 2.5f));
            Vector3 at(-17.5f + (i % 8) * 5.f + Random::Range(-1.f, 1.f), size.y / 2,
                       -15.f + (i / 8) * 5.f + Random::Range(-1.f, 1.f));
            Box(at, size, Random::Range(0.f, 90.f), false);
        }
        for (int i = 0; i < 50; ++i) {
            Vector3 at(Random::Range(-18.f, 18.f), 1, Random::Range(-18.f, 18.f));
            if (i % 2)
                Box(at, {2, 2, 2}, 0.f, true);
            else
                Add(std::make_unique<btSphereShape>(1.5f), at, btQuaternion::getIdentity(), true);
        }
        // The centre is 1 above the floor, as for the first walker of BuildLevel, whose feet are
        // at 0 and whose Center is 1 up.
        _player = Capsule({-15.f, 1.f, -17.5f});
        for (int i = 0; i < 30; ++i) _agents.push_back(Capsule({0, 0.9f, 0}));
    }
    ~RawBulletLevel() {
        // _bodies is destroyed before _world, whose destructor still visits the objects it holds,
        // so they have to leave the world first.
        for (auto& body : _bodies) _world.removeCollisionObject(&body->Object);
    }

    void MoveAgent(size_t i, const Vector3& feet) { Place(*_agents[i], feet + Vector3(0, 0.9f, 0)); }
    void SetPlayerVelocity(const Vector3& v) { _playerVelocity = v; }
    // Both lists describe the latest Step and are overwritten by the next one.
    const std::vector<std::pair<btCollisionObject*, btCollisionObject*>>& Began() const { return _began; }
    const std::vector<std::pair<btCollisionObject*, btCollisionObject*>>& Ended() const { return _ended; }

    // Order matters: the agents' bounds are refreshed before the player sweeps against them, the
    // player's bounds before pairs are computed, and the Moved flags are cleared after the pair
    // loop has read them.
    void Step(float dt) {
        for (Body* body : _moved) _world.updateSingleAabb(&body->Object);
        WalkPlayer(dt);
        // WalkPlayer places the player after the loop over _moved has run, so its bounds need
        // their own update.
        _world.updateSingleAabb(&_player->Object);
        _world.computeOverlappingPairs();
        _began.clear();
        _ended.clear();
        btBroadphasePairArray& pairs = _broadphase.getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            btBroadphasePair& pair = pairs[i];
            auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
            auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
            Body& ba = *static_cast<Body*>(a->getUserPointer());
            Body& bb = *static_cast<Body*>(b->getUserPointer());
            // Two solids are already kept apart by the masks in Add; two triggers do form a pair
            // and are tested.
            if (!ba.Trigger && !bb.Trigger) continue;
            // Kept in Bullet's pair between steps: 0 is a new pair not yet tested, 1 apart, 2
            // touching. Going 0 to 2 or 1 to 2 is a beginning, 2 to 1 an end, and 0 to 1 reports
            // nothing.
            int& state = pair.m_internalTmpValue;
            // If neither body moved, the last answer still holds; a new pair is tested regardless.
            if (state != 0 && !ba.Moved && !bb.Moved) continue;
            int now = Touching(ba, bb) ? 2 : 1;
            if (now == 2 && state != 2) _began.emplace_back(a, b);
            if (now != 2 && state == 2) _ended.emplace_back(a, b);
            state = now;
        }
        for (Body* body : _moved) body->Moved = false;
        _moved.clear();
    }

private:
    // The shape and transform are set before the object joins the world, because Bullet computes
    // its first bounds from them on insertion. The returned pointer stays valid as _bodies grows,
    // since the vector holds pointers to separately allocated bodies.
    Body* Add(std::unique_ptr<btConvexShape> shape, const Vector3& at, const btQuaternion& turn, bool trigger) {
        auto body = std::make_unique<Body>();
        body->Shape = std::move(shape);
        body->Trigger = trigger;
        body->Object.setCollisionShape(body->Shape.get());
        body->Object.setWorldTransform(btTransform(turn, btVector3(at.x, at.y, at.z)));
        body->Object.setCollisionFlags(trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
        body->Object.setActivationState(DISABLE_DEACTIVATION);
        body->Object.setUserPointer(body.get());
        // Solids accept triggers alone, while the trigger mask of -1 accepts any group, so pairs
        // of solids never reach the pair cache.
        _world.addCollisionObject(&body->Object, trigger ? TriggerGroup : SolidGroup, trigger ? -1 : TriggerGroup);
        _moved.push_back(body.get());
        _bodies.push_back(std::move(body));
        return _bodies.back().get();
    }
    void Box(const Vector3& at, const Vector3& size, float yawDegrees, bool trigger) {
        btQuaternion turn(btVector3(0, 1, 0), yawDegrees * Mathf::Deg2Rad);
        // Bullet takes half extents: a size of 40, 1, 40 becomes 20, 0.5, 20.
        Add(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f), at, turn, trigger);
    }
    Body* Capsule(const Vector3& center) {
        // Bullet's capsule height runs between the centres of the end spheres: 1.0 plus twice 0.4
        // gives the 1.8 total used in the engine scene.
        return Add(std::make_unique<btCapsuleShape>(0.4f, 1.0f), center, btQuaternion::getIdentity(), false);
    }
    // The step brings the bounds of what moved up to date, once.
    void Place(Body& body, const Vector3& center) {
        body.Object.getWorldTransform().setOrigin(btVector3(center.x, center.y, center.z));
        // The check keeps a body that is placed twice in a step from entering the list twice.
        if (!body.Moved) _moved.push_back(&body);
        body.Moved = true;
    }

    // Solids other than the player itself.
    struct SolidSweep : btCollisionWorld::ClosestConvexResultCallback {
        const btCollisionObject* Self;
        SolidSweep(const btVector3& from, const btVector3& to, const btCollisionObject* self)
            : ClosestConvexResultCallback(from, to), Self(self) {}
        // Replaces the base class's mask test. Without the Self check the sweep could report the
        // player's own capsule, which sits where the sweep starts.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxy->m_collisionFilterGroup == SolidGroup && proxy->m_clientObject != Self;
        }
    };
    // How far the player gets along `motion` from `from` (a fraction), and the normal it hits.
    float Sweep(const btVector3& from, const btVector3& motion, btVector3& normal) {
        // Too short to sweep, as when the player slides straight into a wall and nothing remains.
        // It counts as unobstructed and leaves `normal` untouched, so callers may read the normal
        // only when the result is below 1.
        if (motion.length2() < 1e-12f) return 1.f;
        btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), from + motion);
        SolidSweep sweep(from, from + motion, &_player->Object);
        _world.convexSweepTest(&_sweepShape, start, end, sweep);
        normal = sweep.m_hitNormalWorld;
        return sweep.hasHit() ? sweep.m_closestHitFraction : 1.f;
    }
    // Moves along the walk, slides once along what it hits, then drops to the ground. At speed 4
    // and dt 0.02 the walk is 0.08 long; a hit at fraction 0.25 uses 0.02 and leaves 0.06 for the
    // slide.
    void WalkPlayer(float dt) {
        btVector3 pos = _player->Object.getWorldTransform().getOrigin();
        btVector3 walk(_playerVelocity.x * dt, 0, _playerVelocity.z * dt);
        btVector3 normal;
        float t = Sweep(pos, walk, normal);
        pos += walk * t;
        if (t < 1.f) {
            btVector3 rest = walk * (1.f - t);
            // Removes the part that points into the surface: a rest of (0.06, 0, 0) against the
            // normal (-0.6, 0, 0.8) becomes (0.0384, 0, 0.0288).
            rest -= normal * rest.dot(normal);
            // A tilted surface would give the slide a vertical part; height is left to the
            // downward sweep.
            rest.setY(0);
            pos += rest * Sweep(pos, rest, normal);
        }
        const btVector3 down(0, -0.1f, 0);
        float fall = Sweep(pos, down, normal);
        // Stops 0.01 of the sweep, or 0.001 units, short of the ground, so the next sweep does not
        // start in contact. The max keeps a hit closer than that from lifting the player.
        pos += down * std::max(fall - 0.01f, 0.f);
        Place(*_player, FromBt(pos));
    }
    static Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
    static bool Touching(const Body& a, const Body& b) {
        const btTransform& ta = a.Object.getWorldTransform();
        const btTransform& tb = b.Object.getWorldTransform();
        btVector3 guess = tb.getOrigin() - ta.getOrigin();
        // GJK needs a direction to start from, and coinciding centres give none.
        if (guess.fuzzyZero()) guess = btVector3(1, 0, 0);
        btGjkEpaSolver2::sResults result;
        // The distance is measured between the shapes without their margins, so the margins are
        // added back. For spheres and capsules the margin is the radius: a 0.4 capsule touches a
        // 1.5 sphere once its axis is within 1.9 of the centre. A false result means the cores
        // overlap or no distance was found, and counts as touching.
        if (btGjkEpaSolver2::Distance(a.Shape.get(), ta, b.Shape.get(), tb, guess, result))
            return result.distance <= a.Shape->getMargin() + b.Shape->getMargin();
        return true;
    }

    // These four build on one another in this order, and are destroyed in reverse.
    btDefaultCollisionConfiguration _config;
    btCollisionDispatcher _dispatcher{&_config};
    btDbvtBroadphase _broadphase;
    btCollisionWorld _world{&_dispatcher, &_broadphase, &_config};
    std::vector<std::unique_ptr<Body>> _bodies;
    std::vector<Body*> _moved;
    std::vector<Body*> _agents;
    Body* _player = nullptr;
    // Slimmer than the player's 0.4 radius and, at 0.98 + 2 * 0.39 = 1.76, shorter than its 1.8,
    // so the body can touch a surface without the sweep starting against it.
    btCapsuleShape _sweepShape{0.39f, 0.98f};
    Vector3 _playerVelocity{0, 0, 0};
    std::vector<std::pair<btCollisionObject*, btCollisionObject*>> _began, _ended;
};

// The baseline of BM_PhysicsFixedStepMovedCapsules: the same frames, straight against Bullet.
void BM_PhysicsFixedStepMovedCapsulesRawBullet(benchmark::State& state) {
    PlayerLoop::ResetForTests();
    RawBulletLevel level;
    // One draw per call, like Wander with a single walker, so the first heading matches the engine
    // scene's.
    auto wander = [&] {
        float a = Random::Range(0.f, 2.f * Mathf::PI);
        level.SetPlayerVelocity({std::cos(a) * 4.f, 0, std::sin(a) * 4.f});
    };
    wander();
    for (int i = 0; i < 10; ++i) level.Step(0.02f);
    int frame = 0;
    size_t changes = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < 30; ++i) {
            float a = frame * 0.01f + i;
            level.MoveAgent(i, {std::cos(a) * (4.f + i * 0.5f), 0, std::sin(a) * (4.f + i * 0.5f)});
        }
        if (frame % 50 == 0) wander();
        level.Step(0.02f);
        changes += level.Began().size() + level.Ended().size();
    }
    // Trigger pairs that began or ended, per step: the detection is real work, not an empty loop.
    state.counters["pair_changes"] = benchmark::Counter(static_cast<double>(changes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsFixedStepMovedCapsulesRawBullet)->Unit(benchmark::kMicrosecond);

// A bot's line of sight across the same level.
void BM_PhysicsLinecast(benchmark::State& state) {
    BuildLevel();
    // Queries need the colliders in the physics world, and a step syncs them.
    PlayerLoop::Step(0.02);
    int i = 0;
    for (auto _ : state) {
        // One degree per call. The line ends at 19, short of the walls at 20, and runs at height
        // 1.5, so furniture lower than that does not block it.
        float a = (i++ % 360) * Mathf::Deg2Rad;
        benchmark::DoNotOptimize(Physics::Linecast({0, 1.5f, 0}, {std::cos(a) * 19.f, 1.5f, std::sin(a) * 19.f}));
    }
    PlayerLoop::ResetForTests();
}
BENCHMARK(BM_PhysicsLinecast)->Unit(benchmark::kMicrosecond);

void BM_PhysicsOverlapSphere(benchmark::State& state) {
    BuildLevel();
    PlayerLoop::Step(0.02);
    int i = 0;
    for (auto _ : state) {
        // x runs from -18 to 18 in 37 steps and starts over: i = 40 gives x = -15, z = -7.5. With
        // radius 3 around y = 1 the sphere also reaches the floor.
        float x = -18.f + (i++ % 37);
        benchmark::DoNotOptimize(Physics::OverlapSphere({x, 1, x * 0.5f}, 3.f));
    }
    PlayerLoop::ResetForTests();
}
BENCHMARK(BM_PhysicsOverlapSphere)->Unit(benchmark::kMicrosecond);

}  // namespace
