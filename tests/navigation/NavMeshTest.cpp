/*
 * Builds meshes straight from triangle lists and checks the queries on them: sampling, paths,
 * raycasts, random points and the bake cache. Most tests bake NavTestLevel, whose wall along x = 0
 * leaves a way through only beyond z = 6, so the expected numbers follow from that layout. Mesh
 * and build settings are global; NavFixture resets both before each test. Settings take effect at
 * the next build, so they are set first. The last test needs no mesh and checks only the triangles
 * of a box.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "navigation/NavTestLevel.h"

using namespace engine;

namespace {

class NavMeshTest : public NavFixture {};

TEST_F(NavMeshTest, BakesAFloorWithAWall) {
    EXPECT_FALSE(NavMesh::IsBuilt());
    ASSERT_TRUE(NavTestLevel::Bake());
    EXPECT_TRUE(NavMesh::IsBuilt());
    EXPECT_GT(NavMesh::PolygonCount(), 1);

    // The wall is no floor: the nearest mesh point keeps the agent radius away from it.
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, -3}, hit, 2.f, 1));
    // The wall's half thickness of 0.25 plus a radius of 0.3 puts the nearest point at least 0.55
    // m from x = 0.
    EXPECT_GE(std::fabs(hit.position.x), NavTestLevel::WallHalfThickness + 0.3f);
    EXPECT_NEAR(hit.position.y, 0.f, 0.15f);

    NavMesh::Clear();
    EXPECT_FALSE(NavMesh::IsBuilt());
    EXPECT_FALSE(NavMesh::SamplePosition({-5, 0, 0}, hit, 2.f, 1));
}

TEST_F(NavMeshTest, BadGeometryIsRefusedAndTheMeshStays) {
    ASSERT_TRUE(NavTestLevel::Bake());
    int polygons = NavMesh::PolygonCount();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* Name;
        std::vector<Vector3> Vertices;
        std::vector<int> Triangles;
    };
    // Wound so that triangle 0, 1, 2 has its normal along +y. The "no walkable face" case swaps
    // the order, which turns both normals down.
    const std::vector<Vector3> quad{{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    const Case cases[] = {
        {"empty", {}, {}},
        {"index past the end", quad, {0, 1, 4}},
        {"negative index", quad, {0, -1, 2}},
        {"partial triangle", quad, {0, 1, 2, 0}},
        {"not a number", {{-5, 0, -5}, {-5, nan, 5}, {5, 0, 5}}, {0, 1, 2}},
        // Ceiling only: the normal points down, nothing to walk on.
        {"no walkable face", quad, {0, 2, 1, 0, 3, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(NavMesh::Build(c.Vertices, c.Triangles)) << c.Name;
        // A refused build must leave the old mesh in place, so the polygon count can't change. The
        // sample after the loop shows that this mesh still answers queries.
        EXPECT_EQ(NavMesh::PolygonCount(), polygons) << c.Name;
    }
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({-5, 0, 0}, hit, 1.f, 1));
}

TEST_F(NavMeshTest, SettingsOutOfRangeAreRefused) {
    NavMeshBuildSettings s;
    s.CellSize = 0.f;
    NavMesh::SetBuildSettings(s);
    EXPECT_FALSE(NavTestLevel::Bake());
    // Back to the defaults, so that the grid limit alone causes the second refusal and not the
    // zero cell size.
    s = {};
    s.MaxGridSize = 50;  // the 20 m floor needs 100 cells at 0.2 m
    NavMesh::SetBuildSettings(s);
    EXPECT_FALSE(NavTestLevel::Bake());
    EXPECT_FALSE(NavMesh::IsBuilt());
}

TEST_F(NavMeshTest, SamplePositionFindsTheNearestPointWithinTheDistance) {
    ASSERT_TRUE(NavTestLevel::Bake());
    struct Case {
        const char* Name;
        Vector3 Source;
        float MaxDistance;
        int Mask;
        bool Found;
        Vector3 Expected;  // checked when found
    };
    // Area n is bit n of the mask: 1 selects area 0, where the whole floor lies, and 2 selects
    // area 1, which has no polygons here. The edge case at x = -11 is 1.5 m from the mesh edge
    // near -9.5 and within reach; x = -15 is 5.5 m away and is not.
    const Case cases[] = {
        {"above the floor", {-5, 1, 2}, 2.f, 1, true, {-5, 0, 2}},
        {"all areas", {-5, 1, 2}, 2.f, NavMesh::AllAreas, true, {-5, 0, 2}},
        {"too far above", {-5, 3, 2}, 2.f, 1, false, {}},
        // The floor ends at x = -10 and the mesh an agent radius (and a cell) before it.
        {"beside the level, within reach", {-11, 0, 2}, 2.f, 1, true, {-9.5f, 0, 2}},
        {"beside the level, out of reach", {-15, 0, 2}, 2.f, 1, false, {}},
        {"mask 0 finds nothing", {-5, 0, 2}, 2.f, 0, false, {}},
        {"mask without area 0", {-5, 0, 2}, 2.f, 2, false, {}},
        {"no distance", {-5, 0, 2}, 0.f, 1, false, {}},
        {"not a number", {std::nanf(""), 0, 2}, 2.f, 1, false, {}},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        bool found = NavMesh::SamplePosition(c.Source, hit, c.MaxDistance, c.Mask);
        EXPECT_EQ(found, c.Found) << c.Name;
        EXPECT_EQ(hit.hit, c.Found) << c.Name;
        if (found) {
            EXPECT_NEAR(hit.position.x, c.Expected.x, 0.15f) << c.Name;
            EXPECT_NEAR(hit.position.y, c.Expected.y, 0.15f) << c.Name;
            EXPECT_NEAR(hit.position.z, c.Expected.z, 0.15f) << c.Name;
            // The distance is measured in 3D from the source, so the height above the floor counts
            // towards the limit too.
            EXPECT_NEAR(hit.distance, glm::length(hit.position - c.Source), 1e-4f) << c.Name;
            EXPECT_LE(hit.distance, c.MaxDistance) << c.Name;
            EXPECT_EQ(hit.mask, 1) << c.Name;
        } else {
            // Callers that use the point anyway get the zero vector.
            EXPECT_EQ(hit.position, Vector3(0)) << c.Name;
        }
    }
}

TEST_F(NavMeshTest, PathsGoAroundTheWall) {
    ASSERT_TRUE(NavTestLevel::Bake());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Start, end and at least one bend at the wall's end; two corners would mean a line straight
    // through the wall.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, -5.f, 0.01f);
    EXPECT_NEAR(path.corners.back().x, 5.f, 0.01f);
    // Around the end of the wall at z = 6: at least twice the hypotenuse of 5 by 6 m.
    EXPECT_GT(path.Length(), 2.f * std::sqrt(25.f + 36.f) - 0.1f);
    for (const Vector3& c : path.corners) {
        if (std::fabs(c.x) < 0.5f) {
            EXPECT_GT(c.z, NavTestLevel::WallEndZ);
        }
    }

    // Off the mesh there is no path; on the same side it is a straight line.
    EXPECT_FALSE(NavMesh::CalculatePath({-30, 0, 0}, {5, 0, 0}, path));
    // The path object still held a complete path, so a failed query has to overwrite the status.
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -5}, {-5, 0, 5}, path));
    EXPECT_EQ(path.corners.size(), 2u);
    // The overload with an area mask: mask 0 allows no area, so even this straight path fails.
    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, -5}, {-5, 0, 5}, 0, path));
}

TEST_F(NavMeshTest, OnePointAskedWithDifferentReachesGetsItsOwnAnswers) {
    ASSERT_TRUE(NavTestLevel::Bake());
    // 3.5 m beside the mesh: a destination searches 4 m around it, a path's end only 2 m.
    const Vector3 beside{-13, 0, 2};
    NavMeshAgent* agent = MakeAgent({-5, 0, 2});
    ASSERT_TRUE(agent->SetDestination(beside));
    EXPECT_NEAR(agent->Destination().x, -9.5f, 0.15f);
    NavMeshPath path;
    // The same point has just been resolved with the 4 m reach. That answer must not serve the 2 m
    // query, nor may the failures here spoil the second SetDestination below.
    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 2}, beside, path));
    EXPECT_FALSE(NavMesh::CalculatePath(beside, {-5, 0, 2}, path));
    ASSERT_TRUE(agent->SetDestination(beside));
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 2}, {-9, 0, 2}, path));

    // A wider floor answers for itself.
    NavMeshGeometry wider;
    wider.AddBounds({-14, -0.5f, -10}, {10, 0, 10});
    // The floor now starts at x = -14, so x = -13 is on the mesh. Answers found on the previous
    // mesh must not survive the rebuild.
    ASSERT_TRUE(NavMesh::Build(wider.Vertices(), wider.Triangles()));
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 2}, beside, path));
    EXPECT_NEAR(path.corners.back().x, beside.x, 0.15f);
}

TEST_F(NavMeshTest, PathToAnIslandIsPartial) {
    NavMeshGeometry g = NavTestLevel::Geometry();
    g.AddBounds({20, -0.5f, -3}, {26, 0, 3});  // unconnected platform
    ASSERT_TRUE(NavMesh::Build(g.Vertices(), g.Triangles()));
    NavMeshPath path;
    // An unreachable end still returns true. The status tells that the path is partial, and its
    // last corner stays on the main floor, which ends at x = 10.
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {23, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().x, 10.f);
}

TEST_F(NavMeshTest, RaycastStopsAtTheWall) {
    ASSERT_TRUE(NavTestLevel::Bake());
    NavMeshHit hit;
    // True means the ray was blocked. It stops at the mesh edge and not at the wall itself: -0.25
    // - 0.4 = -0.65, give or take about one 0.2 m cell. The normal points back towards the start.
    EXPECT_TRUE(NavMesh::Raycast({-5, 0, 0}, {5, 0, 0}, hit, NavMesh::AllAreas));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, -NavTestLevel::WallHalfThickness - 0.4f, 0.21f);
    EXPECT_NEAR(hit.normal.x, -1.f, 0.01f);
    EXPECT_NEAR(hit.distance, glm::length(hit.position - Vector3(-5, 0, 0)), 0.01f);

    EXPECT_FALSE(NavMesh::Raycast({-5, 0, -5}, {-5, 0, 5}, hit, NavMesh::AllAreas));
    // An unblocked ray returns false but still fills in the position with its end point.
    EXPECT_NEAR(hit.position.z, 5.f, 1e-3f);
}

TEST_F(NavMeshTest, RandomPointsLieOnTheMeshAndRepeatWithTheSeed) {
    ASSERT_TRUE(NavTestLevel::Bake());
    auto draw = [] {
        std::vector<Vector3> points(20);
        // EXPECT and not ASSERT, since ASSERT returns without a value and this lambda returns the
        // points.
        for (auto& p : points) EXPECT_TRUE(NavMesh::RandomPoint(p));
        return points;
    };
    Random::InitState(11);
    std::vector<Vector3> first = draw();
    // Draws take their numbers from the shared Random state, so it has to be seeded again for the
    // same 20 points.
    Random::InitState(11);
    EXPECT_EQ(draw(), first);
    bool left = false, right = false;
    for (const Vector3& p : first) {
        NavMeshHit hit;
        ASSERT_TRUE(NavMesh::SamplePosition(p, hit, 0.2f, 1));
        EXPECT_LT(hit.distance, 0.05f);
        left |= p.x < 0;
        right |= p.x > 0;
    }
    // Both sides of the wall must be drawn from, not just the part on one side.
    EXPECT_TRUE(left && right);
    Vector3 none;
    EXPECT_FALSE(NavMesh::RandomPoint(none, 2));
}

TEST_F(NavMeshTest, RebakingTheSameGeometryComesFromTheCache) {
    // A layout no other test bakes, so the first bake is a real one.
    NavMeshGeometry g = NavTestLevel::Geometry();
    g.AddBounds({-6, 0, -6}, {-5.1f, 0.7f, -5.3f});
    auto bake = [&] { return NavMesh::Build(g.Vertices(), g.Triangles()); };
    ASSERT_TRUE(bake());
    EXPECT_GT(NavMesh::LastBakeMilliseconds(), 0.f);
    int polygons = NavMesh::PolygonCount();
    // Clear drops the current mesh but not the cached bake, so the next build reports 0 ms with
    // the same polygon count.
    NavMesh::Clear();
    ASSERT_TRUE(bake());
    EXPECT_EQ(NavMesh::LastBakeMilliseconds(), 0.f);
    EXPECT_EQ(NavMesh::PolygonCount(), polygons);
    // Other settings are another bake.
    NavMeshBuildSettings s;
    // The settings count as part of what was baked: a new radius on the same triangles needs a
    // real bake, and the mesh then comes closer to the wall.
    s.AgentRadius = 0.2f;
    NavMesh::SetBuildSettings(s);
    ASSERT_TRUE(bake());
    EXPECT_GT(NavMesh::LastBakeMilliseconds(), 0.f);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, -3}, hit, 2.f, 1));
    EXPECT_LT(std::fabs(hit.position.x), NavTestLevel::WallHalfThickness + 0.35f);
}

TEST(NavMeshGeometryTest, BoxFacesPointOutwardUnderAnyTransform) {
    const Matrix4x4 transforms[] = {
        Matrix4x4(1.f), glm::translate(Matrix4x4(1.f), Vector3(3, 1, -2)) * glm::mat4_cast(Quat::Euler({20, 35, 10})),
        glm::scale(Matrix4x4(1.f), Vector3(-2, 1, 0.5f)),  // mirrored
    };
    for (const Matrix4x4& m : transforms) {
        NavMeshGeometry g;
        g.AddBox(m, {0.5f, 0, 0}, {1, 2, 3});
        // Six faces of two triangles with three indices each.
        ASSERT_EQ(g.Triangles().size(), 36u);
        Vector3 center = Vector3(m * Vector4(0.5f, 0, 0, 1));
        const auto& v = g.Vertices();
        const auto& t = g.Triangles();
        int up = 0;
        for (size_t i = 0; i < t.size(); i += 3) {
            Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
            Vector3 n = glm::cross(b - a, c - a);
            // The normal must point the same way as the line from the box centre to the triangle's
            // centroid.
            EXPECT_GT(glm::dot(n, (a + b + c) / 3.f - center), 0.f);
            // The tilted box's top normal has y near 0.9 and its sides stay below 0.5, so only the
            // top is counted.
            if (glm::normalize(n).y > 0.5f) ++up;
        }
        EXPECT_EQ(up, 2);  // the top face, split in two
    }
}

}  // namespace
