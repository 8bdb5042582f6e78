/*
 * Checks the bounds of the random helpers over many draws, and that reseeding with the same number
 * replays the same sequence.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

using namespace engine;

TEST(RandomTest, RangesFollowEngineConventions) {
    Random::InitState(42);
    std::set<int> ints;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);  // the maximum is excluded
        ints.insert(v);
        // Float arguments pick the overload whose maximum is an allowed result.
        float f = Random::Range(1.f, 2.f);
        ASSERT_GE(f, 1.f);
        ASSERT_LE(f, 2.f);
        Vector3 p = Random::InsideUnitSphere();
        ASSERT_LE(glm::dot(p, p), 1.f + 1e-6f);
    }
    EXPECT_EQ(ints.size(), 5u);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(7, 2), 7);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random::InitState(7);
    std::vector<int> a;
    for (int i = 0; i < 10; ++i) a.push_back(Random::Range(0, 1000));
    Random::InitState(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(0, 1000), a[i]);
}
