/*
 * Runs rotation tweens frame by frame and checks both the angle travelled and the final heading,
 * because the heading alone cannot tell seven whole turns from none. TurnedWhile steps the engine
 * and sums the signed change of one axis, and most tests compare that sum with target minus start.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TweenRotateTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Tweens::KillAll();
    }
    // Tweens are killed before the base fixture resets the engine, the reverse of the order in
    // SetUp.
    void TearDown() override {
        Tweens::KillAll();
        EngineFixture::TearDown();
    }
    // Steps until the tween ends, adding up how far the angle about one axis turned each frame.
    static float TurnedWhile(const Tween& tween, const Transform* t, int axis, bool local = false) {
        float turned = 0;
        float last = (local ? t->LocalEulerAngles() : t->EulerAngles())[axis];
        // The cap is about 33 s of frames, far beyond the 5 s of the longest tween here, so a
        // tween that never ends fails the check below instead of hanging.
        for (int frame = 0; frame < 2000 && tween.IsActive(); ++frame) {
            Step(1);
            float now = (local ? t->LocalEulerAngles() : t->EulerAngles())[axis];
            // DeltaAngle takes the short way round, so 359 to 1 counts as +2. This holds only
            // while a frame turns less than 180 degrees; 2520 degrees in 4.5 s averages about 9 a
            // frame.
            turned += Mathf::DeltaAngle(last, now);
            last = now;
        }
        EXPECT_FALSE(tween.IsActive());
        return turned;
    }
};

struct WheelCase {
    float Start;
    float SlotAngle;
};

// TweenRotateTest already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class SevenTurns : public TweenRotateTest, public ::testing::WithParamInterface<WheelCase> {};

// The character wheel: to (0, angle + 2520, 0) through every whole turn, eased by a curve.
TEST_P(SevenTurns, EndsExactlyAtTheSlotAngle) {
    Transform* wheel = GameObject::Create("Wheel")->transform();
    wheel->SetEulerAngles({0, GetParam().Start, 0});
    float angle = GetParam().SlotAngle;
    Tween spin = Tweens::Rotate(wheel, {0, angle + 2520.f, 0}, 4.5f, RotateMode::FastBeyond360)
                     .SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1));
    float turned = TurnedWhile(spin, wheel, 1);
    // The target is absolute, so the start angle shortens the trip: from 200 to slot 90 the wheel
    // turns 90 + 2520 - 200 = 2410 degrees.
    EXPECT_NEAR(turned, angle + 2520.f - GetParam().Start, 0.05f);
    EXPECT_NEAR(Mathf::DeltaAngle(wheel->EulerAngles().y, angle), 0.f, 0.01f);
    EXPECT_NEAR(wheel->EulerAngles().x, 0.f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Slots, SevenTurns,
                         ::testing::Values(WheelCase{0, 0}, WheelCase{0, 45}, WheelCase{0, 135}, WheelCase{30, 315},
                                           WheelCase{200, 90}));

TEST_F(TweenRotateTest, LuckyWheelTurnsAboutZToTheAbsoluteAngle) {
    Transform* wheel = GameObject::Create("LuckyWheel")->transform();
    wheel->SetEulerAngles({0, 0, 100});
    // 2520 − 225: seven turns less the slot's angle.
    Tween spin = Tweens::Rotate(wheel, {0, 0, 2520.f - 225.f}, 5.f, RotateMode::FastBeyond360).SetEase(Ease::OutQuart);
    float turned = TurnedWhile(spin, wheel, 2);
    EXPECT_NEAR(turned, 2520.f - 225.f - 100.f, 0.05f);
    // 2295 is six whole turns (2160) plus 135.
    EXPECT_NEAR(Mathf::DeltaAngle(wheel->EulerAngles().z, 135.f), 0.f, 0.01f);
}

TEST_F(TweenRotateTest, FastTakesTheShortWay) {
    Transform* t = GameObject::Create("Door")->transform();
    t->SetEulerAngles({0, 350, 0});
    Tween turn = Tweens::Rotate(t, {0, 10, 0}, 0.5f);
    // From 350 up to 10 through 0 is +20.
    EXPECT_NEAR(TurnedWhile(turn, t, 1), 20.f, 0.05f);
    EXPECT_NEAR(Mathf::DeltaAngle(t->EulerAngles().y, 10.f), 0.f, 0.01f);

    // Beyond360 with the same numbers goes the long way, as told.
    t->SetEulerAngles({0, 350, 0});
    turn = Tweens::Rotate(t, {0, 10, 0}, 0.5f, RotateMode::FastBeyond360);
    // The plain difference 10 - 350 gives -340, turning backwards.
    EXPECT_NEAR(TurnedWhile(turn, t, 1), -340.f, 0.05f);
}

TEST_F(TweenRotateTest, LocalRotationsUnderATurnedParent) {
    Transform* parent = GameObject::Create("Bot")->transform();
    parent->SetEulerAngles({0, 45, 0});
    Transform* body = GameObject::Create("Body")->transform();
    body->SetParent(parent, false);
    Tween turn = Tweens::LocalRotate(body, {0, 90, 0}, 0.5f);
    TurnedWhile(turn, body, 1, true);
    EXPECT_NEAR(Mathf::DeltaAngle(body->LocalEulerAngles().y, 90.f), 0.f, 0.01f);
    // The parent's 45 adds to the local 90.
    EXPECT_NEAR(Mathf::DeltaAngle(body->EulerAngles().y, 135.f), 0.f, 0.01f);

    // Adding about the local axis: two whole turns and a quarter.
    Tween add = Tweens::LocalRotate(body, {0, 810, 0}, 1.f, RotateMode::LocalAxisAdd);
    // 810 is added to the 90 already there: 900 is two whole turns plus 180.
    EXPECT_NEAR(TurnedWhile(add, body, 1, true), 810.f, 0.05f);
    EXPECT_NEAR(Mathf::DeltaAngle(body->LocalEulerAngles().y, 180.f), 0.f, 0.01f);
}

}  // namespace
