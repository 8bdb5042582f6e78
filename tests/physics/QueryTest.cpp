/*
 * Checks what overlap, ray and line queries find in a small fixed scene, and that colliders keep
 * up with changes to their transforms and fields. SetUp() builds the scene and runs one step, so
 * the tests can query straight away. Layers separate the objects so that masks can be tried, and
 * the tables of cases hold one query each with its expected result. The later tests change the
 * scene themselves and check when queries and collider volumes notice it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using Names = std::vector<std::string>;

namespace {

// Layer numbers are bit positions: a mask is built as 1 << Walls, and ~(1 << Walls) means
// everything but walls.
constexpr int Walls = 8;
constexpr int Furniture = 9;
constexpr int Items = 10;

// Sorts the names because the overlap tests do not depend on the order of the results. Expected
// lists therefore have to be in alphabetical order.
Names NamesOf(const std::vector<Collider*>& colliders) {
    Names out;
    for (Collider* c : colliders) out.push_back(c->gameObject()->Name());
    std::sort(out.begin(), out.end());
    return out;
}

// A corridor along +x: a trigger at x=2, a wall at x=5, a cupboard at x=10.
class QueryTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Box("Zone", {2, 0, 0}, {1, 4, 4}, true, false)->gameObject()->SetLayer(Items);
        Box("Wall", {5, 0, 0}, {1, 4, 4}, false, false)->gameObject()->SetLayer(Walls);
        Box("Cupboard", {10, 0, 0}, {1, 4, 4}, false, false)->gameObject()->SetLayer(Furniture);
        // Inactive from before the first step, so no query may find it, although it sits right
        // where two of the cases look.
        Sphere("Hidden", {2, 0, 6}, 0.5f, false, false)->gameObject()->SetActive(false);
        Tick();
    }
};

struct OverlapCase {
    Vector3 Center;
    float Radius;
    int Mask;
    Names Expected;
};

class OverlapSphereTest : public QueryTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapSphereTest, FindsTouchingCollidersOfTheMaskTriggersIncluded) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(NamesOf(Physics::OverlapSphere(c.Center, c.Radius, c.Mask)), c.Expected);
}

// The point x = 3.5 is exactly 1 away from both the zone's face at 2.5 and the wall's at 4.5, so
// radius 1.1 finds both and 0.9 neither. In the corner case the box ends at (5.5, 2, 2): the
// centre is 0.4 away on each axis, within the radius of 0.5, but the true distance is 0.69.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapSphereTest,
    ::testing::Values(OverlapCase{{3.5f, 0, 0}, 1.1f, LayerMask::Everything, {"Wall", "Zone"}},
                      OverlapCase{{3.5f, 0, 0}, 0.9f, LayerMask::Everything, {}},
                      OverlapCase{{3.5f, 0, 0}, 1.1f, 1 << Walls, {"Wall"}},
                      OverlapCase{{3.5f, 0, 0}, 1.1f, ~(1 << Walls), {"Zone"}},
                      OverlapCase{{7.5f, 0, 0}, 10.f, (1 << Walls) | (1 << Furniture), {"Cupboard", "Wall"}},
                      // Inside a box counts; the inactive sphere never does.
                      OverlapCase{{5, 0, 0}, 0.01f, LayerMask::Everything, {"Wall"}},
                      OverlapCase{{2, 0, 6}, 1.f, LayerMask::Everything, {}},
                      // Near a box corner: inside its bounds, outside the box.
                      OverlapCase{{5.9f, 2.4f, 2.4f}, 0.5f, LayerMask::Everything, {}},
                      OverlapCase{{3.5f, 0, 0}, -1.f, LayerMask::Everything, {}}));

// Distance is checked for hits alone; the cases without a hit leave it at 0.
struct RayCase {
    const char* Name;
    Vector3 Origin;
    Vector3 Direction;
    float MaxDistance;
    int Mask;
    bool HitTriggers;
    const char* Expected;  // "" for no hit
    float Distance;
};

void PrintTo(const RayCase& c, std::ostream* os) { *os << c.Name; }

class RaycastTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, HitsTheNearestColliderItMayHit) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    bool found = Physics::Raycast(c.Origin, c.Direction, c.MaxDistance, hit, c.Mask, c.HitTriggers);
    // Stops the test on a mismatch, so the lines below do not read a hit that was never filled in.
    ASSERT_EQ(found, std::string(c.Expected) != "");
    // Also keeps the zero direction away from the normalize() below, which would divide by zero.
    if (!found) return;
    EXPECT_EQ(hit.gameObject->Name(), c.Expected);
    EXPECT_EQ(hit.collider->gameObject(), hit.gameObject);
    EXPECT_NEAR(hit.distance, c.Distance, 0.01f);
    // The distance has to be in world units along the normalised direction, so a direction of
    // length 7 must not shrink it.
    EXPECT_NEAR(glm::length(hit.point - (c.Origin + glm::normalize(c.Direction) * hit.distance)), 0.f, 0.01f);
}

// The wall's face is at x = 4.5 and the cupboard's at 9.5. The slanted ray travels 4.5 * sqrt(1 +
// 0.2 * 0.2) = 4.589 to reach the same face. A ray that starts inside the wall does not hit it and
// goes on to the cupboard, 9.5 - 5 = 4.5 away.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTest,
    ::testing::Values(
        RayCase{"IgnoresTriggersByDefault", {0, 0, 0}, {1, 0, 0}, 100, LayerMask::Everything, false, "Wall", 4.5f},
        RayCase{"HitsTriggersWhenAsked", {0, 0, 0}, {1, 0, 0}, 100, LayerMask::Everything, true, "Zone", 1.5f},
        RayCase{"MaskSkipsTheWall", {0, 0, 0}, {1, 0, 0}, 100, ~(1 << Walls), false, "Cupboard", 9.5f},
        RayCase{"UnnormalisedDirection", {0, 0, 0}, {7, 0, 0}, 100, LayerMask::Everything, false, "Wall", 4.5f},
        RayCase{"TooShort", {0, 0, 0}, {1, 0, 0}, 4.f, LayerMask::Everything, false, "", 0},
        RayCase{"Away", {0, 0, 0}, {-1, 0, 0}, 100, LayerMask::Everything, false, "", 0},
        RayCase{"ZeroDirection", {0, 0, 0}, {0, 0, 0}, 100, LayerMask::Everything, false, "", 0},
        RayCase{"FromInsideTheWall", {5, 0, 0}, {1, 0, 0}, 100, LayerMask::Everything, false, "Cupboard", 4.5f},
        RayCase{"Slanted", {0, 0, 0}, {1, 0.2f, 0}, 100, LayerMask::Everything, false, "Wall", 4.589f},
        RayCase{"PastTheInactiveSphere", {2, 0, 0}, {0, 0, 1}, 100, LayerMask::Everything, false, "", 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(QueryTest, RaycastReportsTheSurfaceNormal) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, 100, hit));
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 4.5f, 0.01f);
    EXPECT_NEAR(hit.point.y, 1.f, 1e-3f);
    // Straight down onto the top of the wall, which is 4 high around y = 0 and so ends at y = 2.
    ASSERT_TRUE(Physics::Raycast({5, 5, 0}, {0, -1, 0}, 100, hit));
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 2.f, 0.01f);
}

TEST_F(QueryTest, RaycastAllListsHitsNearestFirst) {
    auto hits = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100, LayerMask::Everything, true);
    Names names;
    for (auto& h : hits) names.push_back(h.gameObject->Name());
    EXPECT_EQ(names, (Names{"Zone", "Wall", "Cupboard"}));
    // The wall begins at 4.5, beyond the length of 4, and the zone in between is left out because
    // triggers are not asked for.
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 4.f).empty());
}

TEST_F(QueryTest, LinecastTellsWhetherSomethingIsInBetween) {
    RaycastHit hit;
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {8, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject->Name(), "Wall");
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {4, 0, 0})) << "the trigger does not block sight";
    // This line runs through the gap between the wall's far face at 5.5 and the cupboard's near
    // face at 9.5. The last case below has no length at all and must count as unblocked.
    EXPECT_FALSE(Physics::Linecast({6, 0, 0}, {9, 0, 0}));
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {8, 0, 0}, ~(1 << Walls)));
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(QueryTest, AFilteredLinecastSkipsWhatItRefusesAndFindsWhatLiesBeyond) {
    RaycastHit hit;
    // A refusal must not end the search: the wall is nearer, yet the line goes on to the cupboard
    // behind it.
    auto notWall = [](const Collider& c) { return c.gameObject()->Name() != "Wall"; };
    ASSERT_TRUE(Physics::LinecastWhere({0, 0, 0}, {12, 0, 0}, hit, LayerMask::Everything, notWall));
    EXPECT_EQ(hit.gameObject->Name(), "Cupboard");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_FALSE(Physics::LinecastWhere({0, 0, 0}, {8, 0, 0}, hit, LayerMask::Everything, notWall)) << "the wall alone is in between";
    int asked = 0;
    // The filter counts its calls and accepts everything, so a trigger offered to it would show up
    // both as a hit and in the count. The line ends at x = 3 and crosses the zone alone.
    EXPECT_FALSE(Physics::LinecastWhere({0, 0, 0}, {3, 0, 0}, hit, LayerMask::Everything, [&](const Collider&) { return ++asked, true; }))
        << "triggers never block";
    EXPECT_EQ(asked, 0) << "the filter is asked only for solid candidates of the mask";
}

TEST_F(QueryTest, QueriesSeeMovesFromTheNextFrameOrAfterSyncTransforms) {
    GameObject* wall = GameObject::Find("Wall");
    wall->transform()->SetPosition({5, 0, 20});
    // One step brings the move into the queries: the wall must be found at its new place and be
    // gone from the old one.
    Tick();
    EXPECT_TRUE(Physics::OverlapSphere({5, 0, 20}, 0.1f).size() == 1);
    EXPECT_TRUE(Physics::OverlapSphere({5, 0, 0}, 0.1f).empty());

    wall->transform()->SetPosition({5, 0, 0});
    // Here no step runs between the move and the ray, so this call is what carries the new
    // position over to the query.
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
}

TEST_F(QueryTest, StaticCollidersAreListedForTheLevelGeometry) {
    // Marked static after the step in SetUp(), so the listing has to reflect the flag as it is
    // now. The cupboard is solid but not static, and stays out.
    GameObject::Find("Wall")->SetStatic(true);
    GameObject::Find("Zone")->SetStatic(true);  // triggers are no geometry
    Names found;
    PhysicsWorld::Get().ForEachStaticCollider([&](Collider& c) { found.push_back(c.gameObject()->Name()); });
    EXPECT_EQ(found, Names{"Wall"});
}

// The volume a collider reports is kept between queries: it must still follow its own and its
// parents' moves, scale and the fields, at once and without a physics step.
TEST_F(QueryTest, ColliderVolumeFollowsTransformsAndFieldsAtOnce) {
    GameObject* parent = GameObject::Create("Shelf");
    BoxCollider* box = Box("Crate", {0, 0, 20}, {2, 2, 2}, false, false);
    // The parent still sits at the origin unscaled, so attaching the box leaves it at z = 20 with
    // its near face at 21.
    box->transform()->SetParent(parent->transform());
    auto closestTo = [&](Vector3 p) { return box->ClosestPoint(p); };
    auto bounds = [&] {
        Vector3 lo, hi;
        box->GetWorldBounds(lo, hi);
        return std::pair{lo, hi};
    };
    EXPECT_NEAR(closestTo({0, 0, 30}).z, 21.f, 1e-4f);
    EXPECT_NEAR(bounds().second.z, 21.f, 1e-4f);

    // The changes are applied in turn and add up, so their order is part of the expected numbers.
    // A NearestZ of 0 means that no fixed number is checked for that change.
    struct Change {
        const char* What;
        std::function<void()> Apply;
        float NearestZ;  // of the point (0, 0, 30)
    };
    std::vector<Change> changes = {
        {"own move",
         [&] {
             box->transform()->SetPosition({0, 0, 22});
         },
         23.f},
        {"parent move",
         [&] {
             parent->transform()->SetPosition({0, 0, 1});
         },
         24.f},
        {"parent scale",
         [&] {
             // The box sits at local z = 22, since its move came before the parent's. Doubled and
             // shifted by the parent's 1 it lands at 45 with a half depth of 2, so the side facing
             // z = 30 is at 43.
             parent->transform()->SetLocalScale({1, 1, 2});
         },
         43.f},  // now beyond the point
        {"size field",
         [&] {
             // With the parent's scale the depth becomes 4 * 2 = 8, so this changes the volume
             // without touching a transform.
             box->Size = {2, 2, 4};
         },
         0.f},
        {"centre field",
         [&] {
             box->Center = {0, 0, 1};
         },
         0.f},
    };
    for (auto& change : changes) {
        // Adds the name of the change to failure messages, which would otherwise not tell the
        // rounds of the loop apart.
        SCOPED_TRACE(change.What);
        change.Apply();
        ColliderShape fresh = box->WorldShape();
        Vector3 lo, hi;
        fresh.GetBounds(lo, hi);
        // Compared without tolerance: the closest point and the bounds must come from the very
        // shape the collider reports after the change.
        EXPECT_EQ(closestTo({0, 0, 30}), fresh.ClosestPoint({0, 0, 30}));
        EXPECT_EQ(bounds().first, lo);
        EXPECT_EQ(bounds().second, hi);
        // The numbers worked out by hand are independent of WorldShape(), so they also reveal a
        // shape that is itself out of date, which the comparisons above would miss.
        if (change.NearestZ != 0.f) {
            EXPECT_NEAR(closestTo({0, 0, 30}).z, change.NearestZ, 1e-3f);
        }
    }
}

}  // namespace
