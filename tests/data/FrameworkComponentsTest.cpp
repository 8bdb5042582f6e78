/*
 * Steps the engine by a known number of frames and checks delayed call-backs and the components
 * that turn or move an object. Unless a test gives a frame length, a step is 1/60 s. Expected
 * angles and positions are worked out from frame counts, so changing a count or a frame length
 * means working out the expected values again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/Movement.h"
#include "framework/RotateItem.h"
#include "framework/Rotator.h"
#include "framework/RoutineUtils.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// An empty component, needed only as an owner on which to start and stop routines.
struct Runner : MonoBase {};

class FrameworkComponentsTest : public EngineFixture {
protected:
    // Axis 0 is x, 1 is y and 2 is z.
    static float LocalAngle(GameObject* go, int axis) { return go->transform()->LocalEulerAngles()[axis]; }
    // Signed turn from `from` to the current angle, in (-180, 180].
    static float TurnedFrom(GameObject* go, int axis, float from) {
        // Euler angles can wrap: 20 turned by -22 may read as 358, and DeltaAngle still gives -22.
        // The turn measured must stay within half a circle to be unambiguous.
        return Mathf::DeltaAngle(from, LocalAngle(go, axis));
    }
};

TEST_F(FrameworkComponentsTest, RoutineCallsBackOnceAfterTheDelayAndReleasesIt) {
    Runner* runner = GameObject::Create("Runner")->AddComponent<Runner>();
    // The lambda holds a second reference to this value, so the use count shows whether the
    // call-back still exists.
    auto held = std::make_shared<int>(0);
    std::vector<int> calls;
    runner->StartCoroutine(RoutineUtils::Run(0.5f, [held, &calls] { calls.push_back(++*held); }));
    runner->StartCoroutine(RoutineUtils::Run(0.25f, 7, [&calls](int index) { calls.push_back(index); }));
    Step(14);  // 0.233 s
    EXPECT_TRUE(calls.empty());
    // 16 frames are 0.267 s, past the 0.25 s delay but not the 0.5 s one. The 16 frames after that
    // reach 0.533 s.
    Step(2);
    EXPECT_EQ(calls, (std::vector<int>{7}));
    Step(16);
    EXPECT_EQ(calls, (std::vector<int>{7, 1}));
    EXPECT_EQ(held.use_count(), 1) << "the call-back is dropped once it has run";
    Step(60);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(FrameworkComponentsTest, StoppingTheComponentsRoutinesCancelsTheCall) {
    Runner* runner = GameObject::Create("Runner")->AddComponent<Runner>();
    int calls = 0;
    runner->StartCoroutine(RoutineUtils::Run(0.1f, [&calls] { ++calls; }));
    // Stopped before a single frame has run; the 30 frames that follow last 0.5 s, well past the
    // 0.1 s delay.
    runner->StopAllCoroutines();
    Step(30);
    EXPECT_EQ(calls, 0);
}

TEST_F(FrameworkComponentsTest, RotateItemStepsItsAxisAtMostOncePerFrameAndSixtyTimesASecond) {
    GameObject* go = GameObject::Create("Coin");
    go->transform()->SetLocalEulerAngles({10, 20, 30});
    RotateItem* item = go->AddComponent<RotateItem>();
    item->axis = RotateItem::RotateAxis::Y;
    item->speed = 2;

    Step(1, 1.0 / 30);  // the routine waited one frame since the object became active
    EXPECT_NEAR(TurnedFrom(go, 1, 20), -2, 1e-3f);
    // Ten frames at 30 per second last a third of a second, enough for 20 steps at sixty a second.
    // Only one step per frame is allowed, so the total with the first frame is 11 steps, or -22
    // degrees.
    Step(10, 1.0 / 30);  // slow frames: one step each
    EXPECT_NEAR(TurnedFrom(go, 1, 20), -2 * 11, 1e-3f) << "-2 degrees per step";
    EXPECT_NEAR(LocalAngle(go, 0), 10, 1e-3f);
    EXPECT_NEAR(LocalAngle(go, 2), 30, 1e-3f);

    float before = LocalAngle(go, 1);
    Step(120, 1.0 / 240);  // fast frames: half a second, at most 30 steps
    float turned = -TurnedFrom(go, 1, before);
    // Half a second allows 30 steps of 2 degrees. The lower bound of 20 steps leaves room for
    // waits that end on a later frame.
    EXPECT_GT(turned, 2 * 20);
    EXPECT_LE(turned, 2 * 30 + 1e-3f);
}

TEST_F(FrameworkComponentsTest, RotateItemStopKeepsTheAngleAndPlayFromSetsANewOne) {
    GameObject* go = GameObject::Create("Wheel");
    RotateItem* item = go->AddComponent<RotateItem>();
    item->axis = RotateItem::RotateAxis::Z;
    // A positive speed turns the angle down, so -5 adds 5 degrees per step.
    item->speed = -5;
    Step(4, 1.0 / 30);
    item->Stop();
    float stopped = LocalAngle(go, 2);
    Step(10, 1.0 / 30);
    EXPECT_FLOAT_EQ(LocalAngle(go, 2), stopped);
    EXPECT_FALSE(item->IsPlaying());

    item->Play(Quat::Euler({0, 0, 90}));
    EXPECT_NEAR(LocalAngle(go, 2), 90, 1e-3f);
    // Two steps from the new 90 give 100; the three steps after the pause give 115, so the five
    // inactive frames are not made up.
    Step(2, 1.0 / 30);
    EXPECT_NEAR(LocalAngle(go, 2), 100, 1e-3f);

    go->SetActive(false);
    Step(5, 1.0 / 30);
    EXPECT_NEAR(LocalAngle(go, 2), 100, 1e-3f) << "no spinning while inactive";
    go->SetActive(true);
    Step(3, 1.0 / 30);
    EXPECT_NEAR(LocalAngle(go, 2), 115, 1e-3f) << "spins on from the current angle";
}

TEST_F(FrameworkComponentsTest, RotatorAndMovementFollowTheFrameTime) {
    GameObject* go = GameObject::Create("Cloud");
    go->AddComponent<Rotator>()->speed = 90;
    go->AddComponent<Movement>()->movementVector = {2, 0, -1};
    Step(30);  // half a second
    // 90 degrees a second for half a second is 45. The position changes by half of movementVector
    // along the world axes, although the object is turning meanwhile.
    EXPECT_NEAR(LocalAngle(go, 1), 45, 0.05f);
    EXPECT_NEAR(go->transform()->Position().x, 1, 1e-3f);
    EXPECT_NEAR(go->transform()->Position().z, -0.5f, 1e-3f);

    Time::SetTimeScale(0);
    Step(30);
    EXPECT_NEAR(go->transform()->Position().x, 1, 1e-3f) << "a time scale of 0 stops it";
    // The time scale is global, so it is put back before the test ends.
    Time::SetTimeScale(1);
}

}  // namespace
