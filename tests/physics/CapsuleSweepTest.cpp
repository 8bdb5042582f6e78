#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "engine/physics/detail/CapsuleSweep.h"

using namespace engine;

namespace {

// The distance by brute force: many points along the capsule's segment, each against the
// volume's own closest point.
float SampledDistance(const ColliderShape& v, const Vector3& center, float radius, float halfSegment) {
    float best = 1e9f;
    for (int i = 0; i <= 400; ++i) {
        Vector3 p = center + Vector3(0, -halfSegment + 2.f * halfSegment * i / 400.f, 0);
        best = std::min(best, glm::length(v.ClosestPoint(p) - p));
    }
    return best - radius;
}

ColliderShape MakeVolume(int kind, std::mt19937& rng) {
    std::uniform_real_distribution<float> u(0.2f, 1.5f), angle(0.f, 360.f);
    ColliderShape v;
    v.Center = Vector3(0.3f, 0.2f, -0.1f);
    if (kind == 0) {
        v.Type = ColliderShape::Kind::Box;
        v.HalfExtents = Vector3(u(rng), u(rng), u(rng));
        v.Rotation = Quat::Euler({0, angle(rng), 0});
    } else if (kind == 1) {
        v.Type = ColliderShape::Kind::Sphere;
        v.Radius = u(rng);
    } else {
        v.Type = ColliderShape::Kind::Capsule;
        v.Radius = u(rng) * 0.5f;
        v.Height = 2.f * v.Radius + u(rng);
    }
    return v;
}

class CapsuleDistanceTest : public ::testing::TestWithParam<int> {};

TEST_P(CapsuleDistanceTest, MatchesSampledDistanceOutsideTheVolume) {
    std::mt19937 rng(1234 + GetParam());
    std::uniform_real_distribution<float> at(-3.f, 3.f);
    int checked = 0;
    for (int i = 0; i < 300; ++i) {
        ColliderShape v = MakeVolume(GetParam(), rng);
        ASSERT_TRUE(CapsuleSweep::Supports(v));
        Vector3 center(at(rng), at(rng), at(rng));
        float sampled = SampledDistance(v, center, 0.4f, 0.6f);
        if (sampled < 0.f) continue;  // inside: the sample distance means nothing there
        auto contact = CapsuleSweep::Distance(v, center, 0.4f, 0.6f);
        ASSERT_NEAR(contact.Distance, sampled, 2e-3f) << "case " << i;
        // The normal leads from the volume's point out to the capsule.
        EXPECT_NEAR(glm::length(contact.Normal), 1.f, 1e-4f);
        EXPECT_NEAR(glm::length(v.ClosestPoint(contact.Point) - contact.Point), 0.f, 1e-3f);
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

std::string VolumeName(const ::testing::TestParamInfo<int>& info) {
    static const char* names[] = {"TurnedBox", "Sphere", "UprightCapsule"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Volumes, CapsuleDistanceTest, ::testing::Values(0, 1, 2), VolumeName);

TEST(CapsuleSweepTest, StopsWhereTheSurfacesMeet) {
    ColliderShape wall;
    wall.Type = ColliderShape::Kind::Box;
    wall.Center = {3, 0, 0};
    wall.HalfExtents = {0.5f, 2, 2};
    float fraction = 0;
    CapsuleSweep::Contact contact;
    // Capsule radius 0.5 from x = 0 towards x = 4: touches the face at x = 2.5 with its side.
    ASSERT_TRUE(CapsuleSweep::Sweep(wall, {0, 0, 0}, {4, 0, 0}, 0.5f, 0.5f, fraction, contact));
    EXPECT_NEAR(fraction * 4.f, 2.f, 1e-3f);
    EXPECT_NEAR(contact.Normal.x, -1.f, 1e-4f);
    // Moving away from a wall it touches, or past it, is free.
    EXPECT_FALSE(CapsuleSweep::Sweep(wall, {2, 0, 0}, {-1, 0, 0}, 0.5f, 0.5f, fraction, contact));
    EXPECT_FALSE(CapsuleSweep::Sweep(wall, {0, 0, 3}, {4, 0, 0}, 0.5f, 0.5f, fraction, contact));
    // Diagonal approach: meets the face at x = 2.5 - 0.5.
    ASSERT_TRUE(CapsuleSweep::Sweep(wall, {0, 0, 0}, {4, 0, 1}, 0.5f, 0.5f, fraction, contact));
    EXPECT_NEAR(fraction * 4.f, 2.f, 1e-3f);
    // A turned wall is not closed-form for a tilted one.
    wall.Rotation = Quat::Euler({0, 0, 30});
    EXPECT_FALSE(CapsuleSweep::Supports(wall));
}

}  // namespace
