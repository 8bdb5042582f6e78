/*
 * Checks the easing curves in two ways: a table of hand-worked points feeds one parameterised
 * test, and loops over the numeric values of Ease check end points and names. The loops stop at
 * Ease::InOutBounce, so an ease numbered after it would not be reached.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct EasePoint {
    Ease E;
    float T;
    float Expected;
};

class EaseAt : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseAt, MatchesTheFormula) {
    const EasePoint& p = GetParam();
    // The table holds rounded values such as 0.146447, hence a tolerance instead of equality.
    EXPECT_NEAR(Easing::Evaluate(p.E, p.T), p.Expected, 1e-5f) << Easing::Name(p.E) << " at " << p.T;
}

// Hand-computed from the standard formulas.
const EasePoint points[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::Linear, 0.8f, 0.8f},
    {Ease::OutQuad, 0.25f, 0.4375f},  // 1 - 0.75²
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::Unset, 0.5f, 0.75f},  // the default is OutQuad
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::InOutSine, 0.25f, 0.146447f},  // (1 - cos(π/4)) / 2
    {Ease::InOutSine, 0.5f, 0.5f},
    {Ease::OutBack, 0.5f, 1.0876975f},  // (−.5)² (2.70158 · −.5 + 1.70158) + 1: overshoots
    {Ease::OutBack, 0.8f, 1.0464506f},
    {Ease::OutBounce, 0.5f, 0.765625f},  // 7.5625 (0.5 − 1.5/2.75)² + 0.75
    {Ease::OutBounce, 1.f, 1.f},
    {Ease::InExpo, 0.f, 0.f},  // 2^-10 without the pin
    {Ease::OutExpo, 1.f, 1.f},
};
INSTANTIATE_TEST_SUITE_P(Points, EaseAt, ::testing::ValuesIn(points));

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto e = static_cast<Ease>(i);
        // Equality is exact here, so a curve that merely comes close fails: the bare InExpo
        // formula leaves 2^-10, about 0.001, at 0.
        EXPECT_EQ(Easing::Evaluate(e, 0.f), 0.f) << Easing::Name(e);
        EXPECT_EQ(Easing::Evaluate(e, 1.f), 1.f) << Easing::Name(e);
        // Out of range progress is clamped, never extrapolated.
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.f) << Easing::Name(e);
        EXPECT_EQ(Easing::Evaluate(e, 1.5f), 1.f) << Easing::Name(e);
    }
}

TEST(EaseTest, NamesReadBackAndUnknownNamesAreRefused) {
    // Starts at 1, so value 0 is not required to read back from its name.
    for (int i = 1; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto e = static_cast<Ease>(i);
        ASSERT_EQ(Easing::Parse(Easing::Name(e)), e) << Easing::Name(e);
    }
    EXPECT_EQ(Easing::Parse("outback"), Ease::OutBack);
    EXPECT_EQ(Easing::Parse("InOutSine"), Ease::InOutSine);
    // One extra letter must not match by prefix.
    EXPECT_FALSE(Easing::Parse("OutBackk").has_value());
    EXPECT_FALSE(Easing::Parse("").has_value());
    // A number outside the enum still gets a name.
    EXPECT_EQ(Easing::Name(static_cast<Ease>(999)), "Unset");
}

}  // namespace
