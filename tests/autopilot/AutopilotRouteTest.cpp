#include <gtest/gtest.h>

#include <vector>

#include "engine/navigation/detail/NavMeshGeometry.h"
#include "app/autopilot/AutopilotRoute.h"
#include "navigation/NavTestLevel.h"

namespace {

float Flat(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Vec::Magnitude(engine::Vector3(a.x - b.x, 0.f, a.z - b.z));
}

// The shared test level (a wall along x = 0 open for z > 6) plus a walled-in pen in the corner
// that no path reaches.
bool BakeWithPen() {
    engine::NavMeshGeometry g = NavTestLevel::Geometry();
    g.AddBounds({5.f, 0, -9.5f}, {9.5f, 2.5f, -9.f});
    g.AddBounds({5.f, 0, -5.5f}, {9.5f, 2.5f, -5.f});
    g.AddBounds({5.f, 0, -9.5f}, {5.5f, 2.5f, -5.f});
    g.AddBounds({9.f, 0, -9.5f}, {9.5f, 2.5f, -5.f});
    return engine::NavMesh::Build(g.Vertices(), g.Triangles());
}

class AutopilotRouteTest : public NavFixture {};

}  // namespace

TEST_F(AutopilotRouteTest, PlanGoesRoundTheWallAndStartsAndEndsWhereAsked) {
    ASSERT_TRUE(NavTestLevel::Bake());
    const engine::Vector3 from{-5, 0, -5}, to{5, 0, -5};
    std::vector<engine::Vector3> route;
    ASSERT_TRUE(AutopilotRoute::Plan(from, to, route));
    ASSERT_GE(route.size(), 3u) << "a straight line would cross the wall";
    EXPECT_LT(Flat(route.front(), from), 0.05f);
    EXPECT_LT(Flat(route.back(), to), 0.05f);
    // Every leg stays on one side of the wall or passes through the gap beyond its end.
    for (size_t i = 1; i < route.size(); ++i) {
        const engine::Vector3& a = route[i - 1];
        const engine::Vector3& b = route[i];
        if ((a.x < 0.f) != (b.x < 0.f)) {
            const float t = a.x / (a.x - b.x);
            EXPECT_GT(a.z + (b.z - a.z) * t, NavTestLevel::WallEndZ) << "leg " << i << " crosses the wall";
        }
    }
    // Round the wall's end: at least down to z = 6 and back on both sides.
    const float length = AutopilotRoute::Length(route);
    EXPECT_GT(length, 2.f * (NavTestLevel::WallEndZ + 5.f));
    EXPECT_NEAR(length, AutopilotRoute::PathLength(from, to), 0.05f);
}

TEST_F(AutopilotRouteTest, LengthAddsTheFlatLegs) {
    const std::vector<engine::Vector3> cases[] = {
        {},
        {{1, 0, 1}},
        {{0, 0, 0}, {3, 5, 4}},  // height does not count
        {{0, 0, 0}, {0, 0, 2}, {2, 0, 2}, {2, 0, 0}},
    };
    const float expected[] = {0.f, 0.f, 5.f, 6.f};
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_FLOAT_EQ(AutopilotRoute::Length(cases[i]), expected[i]) << i;
}

TEST_F(AutopilotRouteTest, AGoalJustOffTheMeshIsReachedAndOneFarOffIsNot) {
    ASSERT_TRUE(BakeWithPen());
    const engine::Vector3 from{-5, 0, -5};
    struct Case {
        const char* Name;
        engine::Vector3 Goal;
        bool Reached;
    };
    const Case cases[] = {
        {"open floor", {-5, 0, 5}, true},
        // The mesh keeps the agent's radius from the wall: a goal against it is a short step away.
        {"against the wall", {-0.3f, 0, -2}, true},
        {"inside the pen", {7.25f, 0, -7.25f}, false},
    };
    for (const Case& c : cases) {
        std::vector<engine::Vector3> route;
        const bool reached = AutopilotRoute::Plan(from, c.Goal, route);
        EXPECT_EQ(reached, c.Reached) << c.Name;
        ASSERT_FALSE(route.empty()) << c.Name;
        EXPECT_LT(Flat(route.front(), from), 0.05f) << c.Name;
        if (reached) {
            EXPECT_LT(Flat(route.back(), c.Goal), 0.05f) << c.Name;
        }
    }
}
