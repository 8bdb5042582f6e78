/*
 * Puts a walking character among boxes, runs it through fixed physics steps and compares where its
 * feet end up with distances worked out by hand. A test places its obstacles, calls Walker() to
 * create the character, and usually ticks once or twice so that it settles before it walks or
 * jumps. Walk() and Tick() then advance the world, while the callbacks hooked up in Walker() count
 * jumps and landings. The expected numbers rest on a capsule of radius 0.5 and height 2 and on a
 * fall acceleration of 20.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/KinematicWalker.h"
#include "engine/physics/Physics.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

// A 40 x 40 floor whose top is at y = 0, and a walker standing on it at the origin.
class CharacterTest : public PhysicsFixture {
protected:
    // The floor needs the engine the base SetUp prepares, so it comes second. It carries no
    // contact log, so it writes no journal lines of its own.
    void SetUp() override {
        PhysicsFixture::SetUp();
        Box("Floor", {0, -0.5f, 0}, {40, 1, 40}, false, false)->gameObject()->SetStatic(true);
    }

    // The object's position is the point between the feet, because the controller's centre is
    // raised by 1, half the capsule's height. The callbacks capture the fixture and the members
    // point at the latest walker, so a second call in one test would redirect Feet() and Walk()
    // while both walkers went on counting into the same totals.
    KinematicWalker* Walker(const Vector3& feet = {0, 0, 0}, bool log = false) {
        GameObject* go = Make("Player", feet, log);
        controller = go->AddComponent<CharacterController>();
        controller->Center = {0, 1, 0};
        walker = go->AddComponent<KinematicWalker>();
        walker->OnJumped = [this] { ++jumps; };
        walker->OnLanded = [this] { ++landings; };
        return walker;
    }
    Vector3 Feet() const { return walker->transform()->Position(); }
    // Walks for `seconds` at `velocity`.
    void Walk(const Vector3& velocity, float seconds) {
        // The desired velocity stays set after the call, so a later plain Tick() keeps walking
        // until Stop() or another Walk() changes it.
        walker->SetDesiredVelocity(velocity);
        // Adding 0.5 rounds to the nearest step instead of cutting off. For example 0.7f is
        // slightly below 0.7, so the division gives 34.9999994, which would be cut to 34 steps
        // instead of 35.
        Tick(static_cast<int>(seconds / FixedStep + 0.5f));
    }

    CharacterController* controller = nullptr;
    KinematicWalker* walker = nullptr;
    int jumps = 0;
    int landings = 0;
};

TEST_F(CharacterTest, StandsOnTheFloor) {
    Walker();
    Tick(5);
    EXPECT_TRUE(walker->IsGrounded());
    EXPECT_NEAR(Feet().y, 0.f, 0.01f);
    EXPECT_EQ(landings, 0) << "it never left the ground";
    EXPECT_NEAR(glm::length(walker->Velocity()), 0.f, 0.05f);
}

// A fall of 3 at 20 per second squared takes about 0.55 s, or 28 steps, so 60 steps leave time to
// land and then to show that resting on the floor reports no second landing.
TEST_F(CharacterTest, FallsAndLandsOnce) {
    Walker({0, 3, 0});
    Tick();
    EXPECT_FALSE(walker->IsGrounded());
    Tick(60);
    EXPECT_TRUE(walker->IsGrounded());
    EXPECT_NEAR(Feet().y, 0.f, 0.01f);
    EXPECT_EQ(landings, 1);
}

TEST_F(CharacterTest, WalksAtMostAtMaxSpeed) {
    Walker();
    walker->MaxSpeed = 4.f;
    Tick();
    // 50 steps of 0.02 s at the capped speed of 4 give 4 units; uncapped it would reach 10.
    // DesiredVelocity() below returns the capped value, not the 10 that was asked for.
    Walk({10, 0, 0}, 1.f);
    EXPECT_NEAR(Feet().x, 4.f, 0.1f);
    EXPECT_NEAR(Feet().y, 0.f, 0.01f);
    EXPECT_NEAR(walker->Velocity().x, 4.f, 0.05f);
    EXPECT_NEAR(glm::length(walker->DesiredVelocity()), 4.f, 1e-4f);
    EXPECT_TRUE(walker->IsGrounded());
    walker->Stop();
    Tick(2);
    EXPECT_NEAR(glm::length(walker->Velocity()), 0.f, 0.01f);
}

TEST_F(CharacterTest, WallStopsItAndItSlidesAlongWhenWalkingDiagonally) {
    Box("Wall", {3.5f, 1.5f, 0}, {1, 3, 20}, false, false);
    Walker();
    Tick();
    // Unhindered, this would cover 6 units, so the walker has long been pressed against the wall
    // when the position is checked.
    Walk({4, 0, 0}, 1.5f);
    EXPECT_NEAR(Feet().x, 2.5f, 0.02f) << "radius 0.5 from the wall face at x = 3";
    EXPECT_NEAR(walker->Velocity().x, 0.f, 0.05f);
    EXPECT_TRUE(HasFlag(controller->Flags(), CollisionFlags::Sides));

    float z = Feet().z;
    // The part towards the wall is lost and the part along it is kept, about 3 units in one
    // second. The request is about 4.24 long, so the default MaxSpeed has to lie above that for
    // the z speed to stay at 3.
    Walk({3, 0, 3}, 1.f);
    EXPECT_NEAR(Feet().x, 2.5f, 0.02f);
    EXPECT_GT(Feet().z - z, 2.5f) << "keeps the part of the motion along the wall";
    EXPECT_NEAR(walker->Velocity().z, 3.f, 0.1f);
    EXPECT_TRUE(walker->IsGrounded());
}

// Both wall faces lie at 3, so the capsule rests at 2.5 on both axes. Sliding along one wall must
// not carry it through the other.
TEST_F(CharacterTest, CornersStopIt) {
    Box("WallX", {3.5f, 1.5f, 0}, {1, 3, 20}, false, false);
    Box("WallZ", {0, 1.5f, 3.5f}, {20, 3, 1}, false, false);
    Walker();
    Tick();
    Walk({3, 0, 3}, 2.f);
    EXPECT_NEAR(Feet().x, 2.5f, 0.02f);
    EXPECT_NEAR(Feet().z, 2.5f, 0.02f);
}

struct StepCase {
    float Height;
    bool Climbs;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StepCase; without it a failure would show the parameter as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << "step of " << c.Height; }

// WithParamInterface adds GetParam() to a fixture that already derives from the GoogleTest base
// class; TestWithParam would bring in that base a second time.
class StepTest : public CharacterTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, StepsOntoLowEdgesOnly) {
    float h = GetParam().Height;
    Box("Step", {4, h / 2, 0}, {4, h, 4}, false, false);  // from x = 2 to 6
    Walker();
    Tick();
    // The free distance is 4.5, which still ends on top of the step, before its far edge at x = 6.
    Walk({3, 0, 0}, 1.5f);
    if (GetParam().Climbs) {
        EXPECT_GT(Feet().x, 3.5f);
        EXPECT_NEAR(Feet().y, h, 0.02f);
        EXPECT_TRUE(walker->IsGrounded());
    } else {
        // Against the face, or against its top edge where that is lower than the round bottom.
        EXPECT_NEAR(Feet().x, 1.52f, 0.03f);
        EXPECT_NEAR(Feet().y, 0.f, 0.02f);
    }
}

// The heights bracket the step limit, which lies between 0.25 and 0.35. At 0.35 the edge meets the
// round bottom 0.15 below the centre of its sphere, so the capsule gets sqrt(0.25 - 0.0225) =
// 0.477 from the edge and stops at x = 1.523. From 0.5 upwards the side touches first, at 1.5.
INSTANTIATE_TEST_SUITE_P(Heights, StepTest,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.25f, true}, StepCase{0.35f, false},
                                           StepCase{0.5f, false}, StepCase{1.5f, false}));

struct SlopeCase {
    float Degrees;
    bool Climbs;
};

void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.Degrees << " degrees"; }

class SlopeTest : public CharacterTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeTest, WalksUpGentleSlopesOnly) {
    // A ramp rising towards +x from x = 2.
    float a = GetParam().Degrees * Mathf::Deg2Rad;
    BoxCollider* ramp = Box("Ramp", {0, 0, 0}, {10, 1, 6}, false, false);
    ramp->transform()->SetEulerAngles({0, 0, GetParam().Degrees});
    Vector3 lowEdgeTop(2, 0, 0);
    Vector3 along(std::cos(a), std::sin(a), 0), normal(-std::sin(a), std::cos(a), 0);
    // The box is placed by its centre: half its length up the slope and half its thickness below
    // the surface, which puts the lower end of the top face at (2, 0, 0). At 35 degrees the centre
    // is about (6.38, 2.46).
    ramp->transform()->SetPosition(lowEdgeTop + along * 5.f - normal * 0.5f);
    Walker();
    Tick();
    Walk({3, 0, 0}, 1.5f);
    if (GetParam().Climbs) {
        // About 2.5 of the 4.5 units walked lie beyond the foot of the ramp, which gives a rise of
        // roughly 0.9 even at 20 degrees.
        EXPECT_GT(Feet().y, 0.5f);
        EXPECT_TRUE(walker->IsGrounded());
    } else {
        EXPECT_LT(Feet().y, 0.3f);
        EXPECT_LT(Feet().x, 2.f);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, SlopeTest,
                         ::testing::Values(SlopeCase{20, true}, SlopeCase{35, true}, SlopeCase{60, false}));

TEST_F(CharacterTest, JumpsOnlyFromTheGroundAndReportsLanding) {
    Walker();
    Tick(2);
    ASSERT_TRUE(walker->IsGrounded());
    EXPECT_TRUE(walker->Jump(6.f));
    // No step has run since the first jump, so the refusal cannot depend on the feet having left
    // the floor. OnJumped has also fired by now, within the call to Jump().
    EXPECT_FALSE(walker->Jump(6.f)) << "already jumping";
    EXPECT_EQ(jumps, 1);
    float top = 0;
    int steps = 0;
    // The first two steps run whatever IsGrounded() says, so a state left over from before the
    // take-off cannot end the loop. The cap of 200 steps, or 4 s, ends it if the walker never
    // lands.
    for (; steps < 200 && (steps < 2 || !walker->IsGrounded()); ++steps) {
        Tick();
        top = std::max(top, Feet().y);
        if (steps == 3) {
            EXPECT_FALSE(walker->Jump(6.f)) << "not in the air";
        }
    }
    // The peak is v * v / (2 * g) = 36 / 40 = 0.9, and the flight lasts 2 * v / g = 0.6 s, or 30
    // steps.
    EXPECT_NEAR(top, 6.f * 6.f / (2 * 20.f), 0.1f);
    EXPECT_NEAR(steps * FixedStep, 2 * 6.f / 20.f, 0.05f) << "up and down in 0.6 s";
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(jumps, 1);
    EXPECT_NEAR(Feet().y, 0.f, 0.01f);
}

TEST_F(CharacterTest, CeilingEndsTheJump) {
    Box("Ceiling", {0, 2.5f, 0}, {4, 1, 4}, false, false);  // bottom at y = 2
    Walker();
    Tick();
    walker->Jump(10.f);
    // With no ceiling, 0.2 s after take-off the feet would be near 1.6 and still rising at about
    // 6, so both checks below would fail.
    Tick(10);
    EXPECT_LT(Feet().y, 0.3f) << "head at 2 stops it at once";
    EXPECT_LE(walker->VerticalSpeed(), 0.f);
}

TEST_F(CharacterTest, WalksOffALedgeAndLandsBelow) {
    Box("Platform", {0, 1.5f, 0}, {4, 1, 4}, false, false);  // top at y = 2
    Walker({0, 2, 0});
    Tick(2);
    ASSERT_TRUE(walker->IsGrounded());
    // The platform ends at x = 2 and the capsule clears it at 2.5, after about 0.63 s. The fall of
    // 2 takes about 0.45 s more, so at 0.8 s the walker is still in the air.
    Walk({4, 0, 0}, 0.8f);
    EXPECT_FALSE(walker->IsGrounded());
    Walk({0, 0, 0}, 1.f);
    EXPECT_TRUE(walker->IsGrounded());
    EXPECT_NEAR(Feet().y, 0.f, 0.01f);
    EXPECT_EQ(landings, 1);
}

TEST_F(CharacterTest, PassesThroughTriggersAndFiresThem) {
    Box("Zone", {3, 1.1f, 0}, {1, 2, 4}, true);  // clear of the floor
    Walker({0, 0, 0}, true);
    Tick();
    Walk({5, 0, 0}, 1.2f);
    EXPECT_GT(Feet().x, 5.5f);
    Lines lines;
    // The player's log also notes solid contacts, such as the one with the floor, and these would
    // upset the order and the count checked below.
    for (auto& line : TakeJournal())
        if (line.find("Collision") == std::string::npos) lines.push_back(line);
    // An assertion rather than an expectation, because the iterator arithmetic below needs enough
    // lines to stay in range.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 2), (Lines{"Zone.Enter(Player)", "Player.Enter(Zone)"}));
    EXPECT_EQ(Lines(lines.end() - 2, lines.end()), (Lines{"Zone.Exit(Player)", "Player.Exit(Zone)"}));
    // Inside while the capsule (1 wide) crosses the zone (1 wide) at 0.1 per step.
    size_t stays = std::count(lines.begin(), lines.end(), "Zone.Stay(Player)");
    // The capsule overlaps the zone while its centre goes from x = 2 to x = 4, which is 20 steps.
    // The first gives Enter and the others Stay, hence 19. Both sides log each one, so with two
    // Enter and two Exit lines the total is 19 * 2 + 4 = 42.
    EXPECT_NEAR(static_cast<double>(stays), 19, 1.5);
    EXPECT_EQ(stays * 2 + 4, lines.size());
}

TEST_F(CharacterTest, BumpingIntoASolidReportsCollisionToBothSides) {
    Box("Wall", {3.5f, 1.5f, 0}, {1, 3, 20});
    Walker({0, 0, 0}, true);
    Tick();
    // Drops whatever was logged while settling on the floor, so that the next comparison sees the
    // wall alone.
    TakeJournal();
    Walk({4, 0, 0}, 1.f);
    EXPECT_EQ(TakeJournal(), (Lines{"Player.CollisionEnter(Wall)", "Wall.CollisionEnter(Player)"}));
    Walk({4, 0, 4}, 0.5f);
    EXPECT_EQ(TakeJournal(), Lines{}) << "still pushing along it";
    Walk({-4, 0, 0}, 0.5f);
    EXPECT_EQ(TakeJournal(), (Lines{"Player.CollisionExit(Wall)", "Wall.CollisionExit(Player)"}));
}

TEST_F(CharacterTest, CharactersBlockEachOther) {
    Walker();
    CharacterController* other = Make("Other", {3, 0, 0}, false)->AddComponent<CharacterController>();
    other->Center = {0, 1, 0};
    Tick();
    Walk({4, 0, 0}, 1.5f);
    // The two radii of 0.5 keep the centres 1 apart, so the walker stops at 3 - 1 = 2.
    EXPECT_NEAR(Feet().x, 2.f, 0.05f);
}

TEST_F(CharacterTest, IsPushedOutOfSomethingPlacedOverIt) {
    Walker();
    Tick();
    Box("Crate", {0.8f, 1, 0}, {1, 2, 1}, false, false);  // overlaps the capsule by 0.2
    // A walker with no desired velocity still has to resolve the overlap. The crate begins at x =
    // 0.3 and the capsule reaches 0.5, so it is moved to -0.2 and must not be lifted.
    Walk({0, 0, 0}, 0.1f);
    EXPECT_NEAR(Feet().x, -0.2f, 0.03f);
    EXPECT_NEAR(Feet().y, 0.f, 0.02f);
}

TEST_F(CharacterTest, MoveDoesNothingOnAnInactiveController) {
    Walker();
    Tick();
    // No step runs after this, so the walker has to notice the disabled controller at once, both
    // in IsGrounded() and in Jump().
    controller->SetEnabled(false);
    EXPECT_EQ(controller->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(Feet(), Vector3(0, 0, 0));
    EXPECT_FALSE(walker->IsGrounded());
    EXPECT_FALSE(walker->Jump(5.f));
}

TEST_F(CharacterTest, SetVelocityLaunchesIt) {
    Walker();
    Tick();
    // An upward part lifts the walker off without Jump(). After one step the vertical speed is
    // about 5 - 20 * 0.02 = 4.6, and the sideways part is kept.
    walker->SetVelocity({1, 5, 0});
    Tick();
    EXPECT_FALSE(walker->IsGrounded());
    EXPECT_GT(walker->Velocity().y, 0.f);
    EXPECT_NEAR(walker->Velocity().x, 1.f, 0.01f);
}

TEST_F(CharacterTest, CountsAsAColliderForQueries) {
    Walker();
    Tick();
    auto found = Physics::OverlapSphere({0, 1, 0}, 0.1f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], controller);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 1, 0}, {1, 0, 0}, 10, hit));
    EXPECT_EQ(hit.collider, controller);
    // The near side of the capsule is at x = -0.5, so the ray from -5 travels 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
    // A ray from the character's eyes does not see the character.
    EXPECT_FALSE(Physics::Raycast({0, 1.6f, 0}, {1, 0, 0}, 10));
}

}  // namespace
