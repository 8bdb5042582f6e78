/*
 * Pins down how an animation curve is evaluated, edited and loaded. A parameterized suite samples
 * one two-key segment and the times outside it, plain tests cover degenerate curves, stepped keys
 * and insertion order, and a fixture test reads the same segment back from scene JSON. The
 * expected values are worked out by hand from the cubic Hermite basis, so a change to tangent
 * scaling shows up as a wrong number.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneSerializer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct CurveHolder : MonoBehaviour {
    AnimationCurve Curve;
};
// The field name given here is the key under which scene JSON supplies the curve; the loading test
// below depends on it.
REGISTER_COMPONENT(CurveHolder, [](auto& f) { f.Field("Curve", &CurveHolder::Curve); });

struct CurvePoint {
    float Time;
    float Expected;
};

class CurveAt : public ::testing::TestWithParam<CurvePoint> {
protected:
    // Leaves at slope 2, arrives at slope -1 over a segment two seconds long.
    AnimationCurve curve{{{0, 0, 0, 2}, {2, 1, -1, 0}}};
};

TEST_P(CurveAt, FollowsTheHermiteSegment) {
    EXPECT_NEAR(curve.Evaluate(GetParam().Time), GetParam().Expected, 1e-5f) << "t = " << GetParam().Time;
}

// s = t/2; value = h10·2·2 + h01·1 + h11·2·(-1), h10 = s³-2s²+s, h01 = -2s³+3s², h11 = s³-s².
INSTANTIATE_TEST_SUITE_P(Points, CurveAt,
                         ::testing::Values(CurvePoint{0.5f, 0.8125f},  // s = .25: .5625 + .15625 + .09375
                                           CurvePoint{1.f, 1.25f},     // s = .5: .5 + .5 + .25
                                           CurvePoint{1.5f, 1.3125f},  // s = .75: .1875 + .84375 + .28125
                                           CurvePoint{0.f, 0.f}, CurvePoint{2.f, 1.f},
                                           CurvePoint{-3.f, 0.f},   // clamped before the first key
                                           CurvePoint{9.f, 1.f}));  // and after the last

TEST(AnimationCurveTest, ShapesAndEdgeCases) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.f);
    // A lone key has no segment to interpolate, so its value holds even at time 0, ahead of the
    // key's time 1.
    EXPECT_EQ(AnimationCurve({{1, 7, 0, 0}}).Evaluate(0.f), 7.f);

    AnimationCurve line = AnimationCurve::Linear(0, 0, 4, 2);
    EXPECT_NEAR(line.Evaluate(1.f), 0.5f, 1e-6f);
    EXPECT_NEAR(line.Evaluate(3.f), 1.5f, 1e-6f);

    AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);  // h01(0.25)
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6f);

    // An infinite tangent holds the left value up to the next key.
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step({{0, 1, 0, inf}, {1, 5, inf, 0}});
    EXPECT_EQ(step.Evaluate(0.99f), 1.f);
    EXPECT_EQ(step.Evaluate(1.f), 5.f);
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndRefusesATakenTime) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(1, 10), 0);
    // The return value is the index the key landed at: time 0 goes in front of time 1, and 0.5
    // then goes between them.
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(0.5f, 5), 1);
    EXPECT_EQ(c.AddKey(0.5f, 99), -1);
    ASSERT_EQ(c.Length(), 3);
    EXPECT_EQ(c.Keys[1].Value, 5.f);
    EXPECT_TRUE(c.IsSorted());

    // The constructor keeps the order it is given. Once sorted, both tangents are flat, so time 1
    // is s = .5 and the value is h01 = .5.
    AnimationCurve loaded({{2, 1, 0, 0}, {0, 0, 0, 0}});
    EXPECT_FALSE(loaded.IsSorted());
    loaded.Sort();
    EXPECT_NEAR(loaded.Evaluate(1.f), 0.5f, 1e-6f);
}

class CurveFileTest : public EngineFixture {};

TEST_F(CurveFileTest, CurvesLoadFromContentAndUnknownFieldsAreErrors) {
    auto roots = SceneSerializer::LoadText(R"({"objects": [{"name": "Wheel", "components": [
        {"type": "CurveHolder", "Curve": {"Keys": [
            {"Time": 0, "Value": 0, "OutTangent": 2},
            {"Time": 2, "Value": 1, "InTangent": -1}]}}]}]})",
                                           "test");
    ASSERT_EQ(roots.size(), 1u);
    auto* holder = roots[0]->GetComponent<CurveHolder>();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->Curve.Length(), 2);
    EXPECT_NEAR(holder->Curve.Evaluate(0.5f), 0.8125f, 1e-5f);

    // Slope is not a key field, so the load throws instead of dropping it.
    EXPECT_THROW(SceneSerializer::LoadText(R"({"objects": [{"name": "W", "components": [
        {"type": "CurveHolder", "Curve": {"Keys": [{"Time": 0, "Slope": 1}]}}]}]})",
                                           "test"),
                 ContentError);
}

}  // namespace
