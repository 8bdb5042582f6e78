/*
 * Builds small scenes of colliders, runs fixed steps, and compares the trigger hooks that were
 * heard, line by line and in order, with what the geometry calls for. The usual path is to place
 * shapes, Tick, then compare TakeJournal, which holds only what was logged since it was last
 * taken. A touching pair logs two lines, and the collider made first speaks first, so the order in
 * which a test creates its objects is part of what it expects. The later tests change the world
 * between steps or from inside a hook, and one long random run checks the engine against a
 * brute-force count of touching pairs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

class TriggerTest : public PhysicsFixture {};

// The zone reaches x = 1 and the ball's radius is 0.5, so they touch while the ball's centre is at
// x = 1.5 or less. That puts 5 far outside, 1.2 inside and 1.6 just outside.
TEST_F(TriggerTest, EnterOnceStayEachFixedStepExitWhenLeaving) {
    Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    SphereCollider* ball = Sphere("Ball", {5, 0, 0}, 0.5f);
    Tick();
    EXPECT_TRUE(TakeJournal().empty());

    ball->transform()->SetPosition({1.2f, 0, 0});
    Tick();
    EXPECT_EQ(TakeJournal(), (Lines{"Zone.Enter(Ball)", "Ball.Enter(Zone)"}));
    Tick();
    EXPECT_EQ(TakeJournal(), (Lines{"Zone.Stay(Ball)", "Ball.Stay(Zone)"}));
    // A long frame holds two fixed steps: two stays.
    Step(1, 2 * FixedStep);
    EXPECT_EQ(TakeJournal(), (Lines{"Zone.Stay(Ball)", "Ball.Stay(Zone)", "Zone.Stay(Ball)", "Ball.Stay(Zone)"}));

    ball->transform()->SetPosition({1.6f, 0, 0});
    Tick();
    EXPECT_EQ(TakeJournal(), (Lines{"Zone.Exit(Ball)", "Ball.Exit(Zone)"}));
    Tick();
    EXPECT_TRUE(TakeJournal().empty());
}

// The ball's centre lies on the wall's face, so the two do overlap; the silence comes from neither
// being a trigger, not from a miss.
TEST_F(TriggerTest, SolidsTouchingEachOtherReportNoTriggerHooks) {
    Box("Wall", {0, 0, 0}, {2, 2, 2});
    Sphere("Ball", {1, 0, 0}, 0.5f);
    Tick(3);
    EXPECT_TRUE(Journal().empty());
}

// The centres are 1.5 apart and the radii add up to 2. Two triggers still make one pair, so each
// side hears a single Enter.
TEST_F(TriggerTest, TriggersReportToEachOther) {
    Sphere("A", {0, 0, 0}, 1.f, true);
    Sphere("B", {1.5f, 0, 0}, 1.f, true);
    Tick();
    EXPECT_EQ(TakeJournal(), (Lines{"A.Enter(B)", "B.Enter(A)"}));
}

// Volumes whose bounding boxes overlap but which do not touch report nothing.
struct ShapeCase {
    const char* Name;
    // Runs before MakeOther, which gives T the earlier place in the expected lines.
    std::function<void()> MakeTrigger;  // named "T", at the origin
    std::function<void()> MakeOther;    // named "O"
    bool Touches;
};

// GoogleTest finds this overload by argument lookup and prints the case's name with a failure;
// without it the struct would be dumped as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.Name; }

class ShapeOverlapTest : public PhysicsFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeOverlapTest, ReportsOnlyRealOverlap) {
    GetParam().MakeTrigger();
    GetParam().MakeOther();
    Tick();
    // A miss expects an empty journal, so a stray line from either side fails the case just as a
    // missing one does.
    Lines expected = GetParam().Touches ? Lines{"T.Enter(O)", "O.Enter(T)"} : Lines{};
    EXPECT_EQ(TakeJournal(), expected);
}

// Returns a closure that holds its own copies of p and r. The sphere is made when the test body
// calls it, because no scene exists yet when the table of cases is built.
auto SphereAt(Vector3 p, float r) {
    return [=] { Sphere("O", p, r); };
}

// Cases come in near pairs, one touching and one not, so that a test of bounding boxes alone would
// fail. In SpheresDiagonal the centres differ by 0.8 on two axes, less than the summed radii of 1
// on each, yet they are about 1.13 apart and do not touch.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeOverlapTest,
    ::testing::Values(
        ShapeCase{"SpheresClose", [] { Sphere("T", {}, 0.5f, true); }, SphereAt({0.9f, 0, 0}, 0.5f), true},
        ShapeCase{"SpheresDiagonal", [] { Sphere("T", {}, 0.5f, true); }, SphereAt({0.8f, 0.8f, 0}, 0.5f), false},
        ShapeCase{"BoxFace",
                  [] {
                      // The face is at x = 0.5, leaving a gap of 0.4 to the centre of a sphere
                      // with radius 0.5.
                      Box("T", {}, {1, 1, 1}, true);
                  },
                  SphereAt({0.9f, 0, 0}, 0.5f), true},
        ShapeCase{"BoxCorner",
                  [] {
                      // The nearest point is the edge at (0.5, 0.5), 0.4 away on both axes, so
                      // about 0.57 in all and beyond the radius of 0.5.
                      Box("T", {}, {1, 1, 1}, true);
                  },
                  SphereAt({0.9f, 0.9f, 0}, 0.5f), false},
        ShapeCase{"TurnedBoxEdge",
                  [] {
                      // Turned by 45 degrees, a face looks straight at the sphere. Its centre is
                      // about 0.78 from the origin and the face 0.5, so the gap of 0.28 exceeds
                      // the radius of 0.2, although the turned box's bounds reach about 0.71 on x
                      // and z.
                      Box("T", {}, {1, 1, 1}, true)->transform()->SetEulerAngles({0, 45, 0});
                  },
                  SphereAt({0.55f, 0, 0.55f}, 0.2f), false},
        ShapeCase{"TurnedBoxTip",
                  [] {
                      // The same turn brings an edge out to x = 0.71, which is 0.14 from the
                      // sphere's centre and within its radius of 0.2. Unturned, the face at 0.5
                      // would be 0.35 away and miss.
                      Box("T", {}, {1, 1, 1}, true)->transform()->SetEulerAngles({0, 45, 0});
                  },
                  SphereAt({0.85f, 0, 0}, 0.2f), true},
        ShapeCase{"ScaledBox",
                  [] {
                      // Scale 3 moves the face from 0.5 to 1.5, so the centre at 1.8 is 0.3 away.
                      // The next case keeps the sphere and drops the scale, to show that the scale
                      // makes the difference.
                      Box("T", {}, {1, 1, 1}, true)->transform()->SetLocalScale({3, 3, 3});
                  },
                  SphereAt({1.8f, 0, 0}, 0.5f), true},
        ShapeCase{"UnscaledBox",
                  [] {
                      Box("T", {}, {1, 1, 1}, true);
                  },
                  SphereAt({1.8f, 0, 0}, 0.5f), false},
        ShapeCase{"CapsuleSide", [] { Capsule("T", {}, 0.3f, 2.f, true); }, SphereAt({0, 0.9f, 0.5f}, 0.3f), true},
        ShapeCase{"CapsuleCap", [] { Capsule("T", {}, 0.3f, 2.f, true); }, SphereAt({0.5f, 1.2f, 0.5f}, 0.3f), false},
        ShapeCase{"CapsuleAlongXMisses", [] { Capsule("T", {}, 0.25f, 2.f, true)->Direction = 0; },
                  [] {
                      // This box starts at y = 0.35, while a capsule lying along x rises only to
                      // its radius of 0.25. Standing upright, the capsule would run into the box.
                      Box("O", {0, 0.6f, 0}, {0.5f, 0.5f, 0.5f});
                  },
                  false},
        ShapeCase{"CapsuleAlongXReaches", [] { Capsule("T", {}, 0.25f, 2.f, true)->Direction = 0; },
                  [] {
                      // The box's underside is at y = 0.15, below the lying capsule's top at 0.25,
                      // and its near side at x = 0.65 is out of an upright capsule's reach.
                      Box("O", {0.9f, 0.4f, 0}, {0.5f, 0.5f, 0.5f});
                  },
                  true},
        ShapeCase{"InsideBigBox",
                  [] {
                      // The sphere is far from all the faces, so this holds only if the box counts
                      // as a filled volume and not as a shell.
                      Box("T", {}, {10, 10, 10}, true);
                  },
                  SphereAt({1, 1, 1}, 0.2f), true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TriggerTest, ChildCollidersFollowTheirParent) {
    Box("Zone", {0, 0, 0}, {1, 1, 1}, true);
    GameObject* parent = Make("Parent", {10, 0, 0}, false);
    SphereCollider* ball = Sphere("Ball", {11, 0, 0}, 0.3f);
    // Parenting keeps the ball at x = 11, that is 1 from its parent. Moving the parent to -1 then
    // lands the ball on the origin, inside the zone, with no call on the ball's own transform.
    ball->transform()->SetParent(parent->transform());
    Tick();
    EXPECT_TRUE(TakeJournal().empty());
    parent->transform()->SetPosition({-1, 0, 0});
    Tick();
    EXPECT_EQ(TakeJournal(), (Lines{"Zone.Enter(Ball)", "Ball.Enter(Zone)"}));
}

TEST_F(TriggerTest, FieldEditsTakeEffectInTheNextStep) {
    SphereCollider* zone = Sphere("Zone", {0, 0, 0}, 0.5f, true);
    Sphere("Ball", {2, 0, 0}, 0.5f);
    Tick();
    EXPECT_TRUE(TakeJournal().empty());
    // The reach grows from 0.5 + 0.5 = 1 to 2 + 0.5 = 2.5, past the distance of 2, though neither
    // object moved.
    zone->Radius = 2.f;
    Tick();
    EXPECT_EQ(TakeJournal(), (Lines{"Zone.Enter(Ball)", "Ball.Enter(Zone)"}));
    // No longer a trigger: two solids, so the pair ends.
    zone->IsTrigger = false;
    // Both sides still hear Exit, even though neither is a trigger by the time this step runs.
    Tick();
    EXPECT_EQ(TakeJournal(), (Lines{"Zone.Exit(Ball)", "Ball.Exit(Zone)"}));
}

// The other side leaves the world while inside: no exit, no crash, nothing after.
struct LeaveCase {
    const char* Name;
    std::function<void(GameObject* ball, GameObject* holder)> Leave;
    // False where the ball or its collider has been destroyed, since there is then nothing to
    // switch back on.
    bool ComesBack;
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.Name; }

class TriggerLeaveTest : public PhysicsFixture, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaveTest, DropsThePairWithoutExit) {
    Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* holder = Make("Holder", {0, 0, 0}, false);
    SphereCollider* ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    ball->transform()->SetParent(holder->transform());
    Tick();
    EXPECT_EQ(TakeJournal(), (Lines{"Zone.Enter(Ball)", "Ball.Enter(Zone)"}));

    GetParam().Leave(ball->gameObject(), holder);
    Tick(3);
    EXPECT_EQ(TakeJournal(), Lines{}) << "no exit and no stay";
    // This return must stay ahead of the lines below: in the destroying cases the ball pointer no
    // longer refers to a live collider.
    if (!GetParam().ComesBack) return;
    // Switches on all three things a case might have turned off, so one path serves each of them;
    // the two that were left alone are already on.
    holder->SetActive(true);
    ball->gameObject()->SetActive(true);
    ball->SetEnabled(true);
    Tick();
    EXPECT_EQ(TakeJournal(), (Lines{"Zone.Enter(Ball)", "Ball.Enter(Zone)"})) << "a fresh enter";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeaveTest,
    ::testing::Values(
        LeaveCase{"Deactivated", [](GameObject* b, GameObject*) { b->SetActive(false); }, true},
        LeaveCase{"ParentDeactivated", [](GameObject*, GameObject* h) { h->SetActive(false); }, true},
        LeaveCase{"ColliderDisabled",
                  [](GameObject* b, GameObject*) { b->GetComponent<Collider>()->SetEnabled(false); }, true},
        LeaveCase{"DestroyedNow", [](GameObject* b, GameObject*) { DestroyImmediate(b); }, false},
        LeaveCase{"ColliderDestroyedNow",
                  [](GameObject* b, GameObject*) { World::Get().DestroyImmediate(b->GetComponent<Collider>()); },
                  false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TriggerTest, DeferredDestroyEndsThePairAtTheEndOfTheFrame) {
    Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    SphereCollider* ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    Tick();
    TakeJournal();
    // Only marks the object. It takes part in the next frame's fixed step, hence one more Stay,
    // and is removed afterwards without an Exit.
    Destroy(ball->gameObject());
    Tick();
    EXPECT_EQ(TakeJournal(), (Lines{"Zone.Stay(Ball)", "Ball.Stay(Zone)"})) << "still there during its last frame";
    Tick(2);
    EXPECT_EQ(TakeJournal(), Lines{});
}

// Hooks that destroy, deactivate or move things while the step's hooks are being delivered.
struct Meddler : Component {
    // Must be set before the first contact, because calling an empty std::function throws.
    std::function<void(Collider*)> OnEnter;
    void OnTriggerEnter(Collider* other) override { OnEnter(other); }
};

// Both pairs were found before any hook ran, so the zone hears of Ball2 after destroying Ball1.
// The balls overlap each other too, but both are solid and that pair is not reported.
TEST_F(TriggerTest, HooksMayDestroyTheOtherSideMidDispatch) {
    Box("Zone", {0, 0, 0}, {4, 4, 4}, true)->gameObject()->AddComponent<Meddler>()->OnEnter = [](Collider* other) {
        DestroyImmediate(other->gameObject());
    };
    Sphere("Ball1", {0, 0, 0}, 0.5f);
    Sphere("Ball2", {1, 0, 0}, 0.5f);
    Tick();
    // The zone hears of each ball; the balls are gone before their own turn.
    EXPECT_EQ(TakeJournal(), (Lines{"Zone.Enter(Ball1)", "Zone.Enter(Ball2)"}));
    Tick();
    EXPECT_EQ(TakeJournal(), Lines{});
    EXPECT_EQ(PhysicsWorld::Get().ColliderCount(), 1);
}

// Once the zone has switched itself off in its first hook, the rest of the step goes quiet: Ball1
// is not told of the zone, and the pair with Ball2 is dropped for both sides.
TEST_F(TriggerTest, HooksMayDeactivateTheirOwnObjectMidDispatch) {
    BoxCollider* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    zone->gameObject()->AddComponent<Meddler>()->OnEnter = [zone](Collider*) { zone->gameObject()->SetActive(false); };
    Sphere("Ball1", {0, 0, 0}, 0.5f);
    Sphere("Ball2", {1, 0, 0}, 0.5f);
    Tick();
    EXPECT_EQ(TakeJournal(), (Lines{"Zone.Enter(Ball1)"}));
    Tick();
    EXPECT_EQ(TakeJournal(), Lines{});
}

// A move inside a hook does not change the step being delivered, so the ball still hears its
// Enter. The next step finds the pair apart and reports the Exit.
TEST_F(TriggerTest, HooksMayMoveTheOtherSideAway) {
    Box("Zone", {0, 0, 0}, {2, 2, 2}, true)->gameObject()->AddComponent<Meddler>()->OnEnter = [](Collider* other) {
        other->transform()->SetPosition({20, 0, 0});
    };
    Sphere("Ball", {0, 0, 0}, 0.5f);
    Tick();
    EXPECT_EQ(TakeJournal(), (Lines{"Zone.Enter(Ball)", "Ball.Enter(Zone)"}));
    Tick();
    EXPECT_EQ(TakeJournal(), (Lines{"Zone.Exit(Ball)", "Ball.Exit(Zone)"}));
    EXPECT_EQ(Physics::OverlapSphere({20, 0, 0}, 0.1f).size(), 1u) << "queries see the move";
}

// The pair of layers has no order: it is ignored as (9, 8), then read and restored as (8, 9).
// Restoring it lets the overlap that was there all along begin with an Enter.
TEST_F(TriggerTest, IgnoredLayerPairsDoNotTrigger) {
    Box("Zone", {0, 0, 0}, {2, 2, 2}, true)->gameObject()->SetLayer(8);
    Sphere("Ball", {0, 0, 0}, 0.5f)->gameObject()->SetLayer(9);
    Physics::IgnoreLayerCollision(9, 8);
    Tick();
    EXPECT_EQ(TakeJournal(), Lines{});
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
    Physics::IgnoreLayerCollision(8, 9, false);
    Tick();
    EXPECT_EQ(TakeJournal(), (Lines{"Zone.Enter(Ball)", "Ball.Enter(Zone)"}));
}

TEST_F(TriggerTest, TemplatesStayOutOfTheWorldUntilInstantiated) {
    WriteAsset("Resources/Props/Crate.json",
               R"({"objects": [{"name": "Crate", "components": [{"type": "BoxCollider", "IsTrigger": true,
                   "Size": [2, 2, 2]}, {"type": "SphereCollider", "Radius": 0.25}]}]})");
    GameObject* crate = Resources::Load("Props/Crate");
    ASSERT_NE(crate, nullptr);
    Tick();
    // A loaded template is an object with components, but its colliders are not registered, so
    // neither the step nor queries can meet it.
    EXPECT_EQ(PhysicsWorld::Get().ColliderCount(), 0);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 5.f).empty());

    GameObject* copy = Instantiate(crate, Vector3(3, 0, 0), Quat::Identity);
    EXPECT_EQ(PhysicsWorld::Get().ColliderCount(), 2);
    // The probe sits 0.9 above the copy's centre, inside the box that reaches 1 but well clear of
    // the sphere of radius 0.25, so the single hit has to be the trigger box.
    auto found = Physics::OverlapSphere({3, 0.9f, 0}, 0.05f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0]->IsTrigger);
    EXPECT_EQ(found[0]->gameObject(), copy);
}

TEST_F(TriggerTest, ResetEmptiesTheWorld) {
    Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Sphere("Ball", {0, 0, 0}, 0.5f);
    Tick();
    PlayerLoop::ResetForTests();
    EXPECT_EQ(PhysicsWorld::Get().ColliderCount(), 0);
    // Throws away the first scene's lines, so that the last check shows only the new pair,
    // starting with Enter and with nothing carried over from the old one.
    TakeJournal();
    Box("Zone2", {0, 0, 0}, {2, 2, 2}, true);
    Sphere("Ball2", {0, 0, 0}, 0.5f);
    Tick();
    EXPECT_EQ(TakeJournal(), (Lines{"Zone2.Enter(Ball2)", "Ball2.Enter(Zone2)"}));
}

}  // namespace

namespace {

// Spheres touch exactly when their centres are no farther apart than their radii together, so a
// crowd of them can be checked step by step against a plain count of what touches what.
struct Ball {
    // Dangles once Gone is set, so Gone has to be checked before this is followed.
    SphereCollider* Collider;
    bool Trigger;
    bool Gone = false;
};

// Stays in the plane y = 0, which keeps the crowd dense enough to touch often. Braces fix the
// order of the two draws, x before z.
Vector3 Jitter(std::mt19937& rng, float reach) {
    std::uniform_real_distribution<float> d(-reach, reach);
    return {d(rng), 0.f, d(rng)};
}

// Every pair with a trigger in it that touches, ordered as the events are (by the colliders' ids).
std::vector<std::pair<const Ball*, const Ball*>> TouchingPairs(const std::vector<Ball>& balls) {
    std::vector<std::pair<const Ball*, const Ball*>> out;
    for (size_t i = 0; i < balls.size(); ++i)
        for (size_t j = i + 1; j < balls.size(); ++j) {
            const Ball* a = &balls[i];
            const Ball* b = &balls[j];
            // Tests Gone before the colliders are read below, as a destroyed ball's pointer must
            // not be followed.
            if ((!a->Trigger && !b->Trigger) || a->Gone || b->Gone) continue;
            float reach = a->Collider->Radius + b->Collider->Radius;
            if (Vec::Distance(a->Collider->transform()->Position(), b->Collider->transform()->Position()) > reach)
                continue;
            // Puts the lower id first, so a pair has one form from step to step and can be looked
            // up in the sets of earlier pairs.
            if (a->Collider->GetInstanceID() > b->Collider->GetInstanceID()) std::swap(a, b);
            out.emplace_back(a, b);
        }
    std::sort(out.begin(), out.end(), [](const auto& x, const auto& y) {
        auto key = [](const auto& p) {
            return std::pair{p.first->Collider->GetInstanceID(), p.second->Collider->GetInstanceID()};
        };
        return key(x) < key(y);
    });
    return out;
}

}  // namespace

// Moves of their own and of the parents they hang from (some parents found only after a move
// under them), edits of radii, an object moved and then destroyed before the step: every step
// reports enter, stay and exit for exactly the pairs that begin, go on and end, in order.
TEST_F(TriggerTest, EveryStepReportsThePairsThatBeginGoOnAndEnd) {
    // A fixed seed repeats the same run, so a failure at some step can be reproduced.
    std::mt19937 rng(11);
    // Filled completely before any pair is formed. The sets hold pointers into this vector, and
    // growing it later would leave them dangling.
    std::vector<Ball> balls;
    for (int i = 0; i < 16; ++i) {
        bool trigger = i % 3 == 0;
        Vector3 at = Jitter(rng, 3.f);
        balls.push_back({Sphere("B" + std::to_string(i), at, trigger ? 0.9f : 0.4f, trigger), trigger});
    }
    GameObject* cart = Make("Cart", {0, 0, 0}, false);
    // Hangs balls 1, 6 and 11 from the cart; of these only 6 is a trigger, as its index divides by
    // 3.
    for (int i = 1; i < 16; i += 5) balls[i].Collider->transform()->SetParent(cart->transform());
    GameObject* crate = nullptr;  // a parent only from the middle on

    std::set<std::pair<const Ball*, const Ball*>> before;
    auto line = [](const Ball* self, const char* hook, const Ball* other) {
        return self->Collider->gameObject()->Name() + "." + hook + "(" + other->Collider->gameObject()->Name() + ")";
    };
    std::uniform_real_distribution<float> chance(0.f, 1.f);
    for (int step = 0; step < 240; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        for (Ball& b : balls)
            if (!b.Gone && chance(rng) < 0.3f) b.Collider->transform()->SetPosition(b.Collider->transform()->Position() + Jitter(rng, 0.5f));
        // Sets a fresh place near the origin instead of adding to the old one, so the cart cannot
        // drift off with its balls.
        if (chance(rng) < 0.3f) cart->transform()->SetPosition(Jitter(rng, 1.5f));
        if (Ball& b = balls[std::uniform_int_distribution<size_t>(0, balls.size() - 1)(rng)];
            !b.Gone && chance(rng) < 0.1f) {
            // Triggers get a radius from 0.6 to 1.6 and solids one from 0.2 to 0.6, so pairs also
            // begin and end without a move.
            b.Collider->Radius = b.Trigger ? 0.6f + chance(rng) : 0.2f + 0.4f * chance(rng);
        }
        if (step == 80) {
            crate = Make("Crate", {0, 0, 0}, false);
            balls[2].Collider->transform()->SetParent(crate->transform());
        }
        if (crate && chance(rng) < 0.3f) crate->transform()->SetPosition(Jitter(rng, 2.f));
        if (step == 160) {
            // Moved, then gone before the step: its pairs end without an exit.
            Ball& gone = balls[4];
            gone.Collider->transform()->SetPosition({0, 0, 0});
            World::Get().DestroyImmediate(gone.Collider->gameObject());
            gone.Gone = true;
            // Forgets the ball's pairs, or the comparison below would expect an Exit for them and
            // follow its dead collider.
            std::erase_if(before, [&](const auto& p) { return p.first == &gone || p.second == &gone; });
        }
        Tick();

        auto now = TouchingPairs(balls);
        std::set<std::pair<const Ball*, const Ball*>> current(now.begin(), now.end());
        auto all = now;
        // Adds the pairs that have just ended. They are sorted in with the others, since an Exit
        // takes its place by id and does not come before or after the rest.
        for (auto& p : before)
            if (!current.count(p)) all.push_back(p);
        std::sort(all.begin(), all.end(), [](const auto& x, const auto& y) {
            auto key = [](const auto& p) {
                return std::pair{p.first->Collider->GetInstanceID(), p.second->Collider->GetInstanceID()};
            };
            return key(x) < key(y);
        });
        Lines expected;
        for (auto& [a, b] : all) {
            // A pair missing from current has ended, one in both sets goes on, and one only in
            // current has just begun.
            const char* hook = !current.count({a, b}) ? "Exit" : before.count({a, b}) ? "Stay"
                                                                                      : "Enter";
            expected.push_back(line(a, hook, b));
            expected.push_back(line(b, hook, a));
        }
        // Stops at the first wrong step, as later ones would only repeat the confusion.
        ASSERT_EQ(TakeJournal(), expected);
        before = std::move(current);
    }
}

// Contacts go only to classes that listen, but a class's hooks are known only when it was
// recorded; one that was not is told everything, and inherited hooks count as its own.
struct InheritedLog : ContactLog {};
struct UnrecordedLog : Component {
    // Borrowed from the test, which has to set it before the first contact and keep the vector
    // alive while hooks can still arrive.
    std::vector<std::string>* Heard = nullptr;
    void OnTriggerEnter(Collider* other) override { Heard->push_back("Enter(" + other->gameObject()->Name() + ")"); }
};

TEST_F(TriggerTest, ListenersHearWhicheverWayTheyWereAdded) {
    // The last argument leaves the zone without a log, so the journal below holds the ball's lines
    // alone.
    Box("Zone", {0, 0, 0}, {2, 2, 2}, true, false);
    GameObject* ball = Make("Ball", {5, 0, 0}, false);
    ball->AddComponent<SphereCollider>()->Radius = 0.5f;
    ball->AddComponent<InheritedLog>();
    std::vector<std::string> heard;
    auto unrecorded = std::make_unique<UnrecordedLog>();
    unrecorded->Heard = &heard;
    ball->AddComponentInstance(std::move(unrecorded));
    Tick();
    ball->transform()->SetPosition({1.2f, 0, 0});
    // Two steps give an Enter and a Stay. The inherited log hears both, while the unrecorded one
    // overrides only Enter and so notes one line.
    Tick(2);
    EXPECT_EQ(TakeJournal(), (Lines{"Ball.Enter(Zone)", "Ball.Stay(Zone)"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"Enter(Zone)"}));
}
