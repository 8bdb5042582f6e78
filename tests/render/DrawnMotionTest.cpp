#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/DrawnMotion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/KinematicWalker.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "physics/PhysicsFixture.h"

using namespace engine;

namespace {

constexpr float Speed = 3.f;
constexpr float StepLength = Speed * 0.02f;  // metres one fixed step walks

// In the window (drawing follows): a walker on a floor with a body drawn above its feet, seen
// from a camera behind it. It walks along +X at a steady speed.
class DrawnMotionTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Application::SetHeadless(headless);
        Box("Floor", {0, -0.5f, 0}, {80, 1, 80}, false, false)->gameObject()->SetStatic(true);
        GameObject* cam = GameObject::Create("Camera");
        cam->transform()->SetPosition({0, 3, -10});
        cam->AddComponent<Camera>();
        GameObject* go = Make("Player", {0, 0, 0}, false);
        go->AddComponent<CharacterController>()->Center = {0, 1, 0};
        walker = go->AddComponent<KinematicWalker>();
        walker->MaxSpeed = Speed;
        GameObject* body = GameObject::Create("Body");
        body->transform()->SetParent(go->transform(), false);
        body->transform()->SetLocalPosition({0, 1, 0});
        body->AddComponent<MeshRenderer>();
        Tick(5);  // settled on the floor
        walker->SetDesiredVelocity({Speed, 0, 0});
        Tick(2);  // walking at full speed
    }
    void TearDown() override {
        Application::SetHeadless(true);
        PhysicsFixture::TearDown();
    }

    Vector3 Feet() const { return walker->transform()->Position(); }
    Vector3 Drawn() const { return DrawnMotion::DrawnPosition(walker->transform()); }
    // Where the render list puts the body this frame.
    Vector3 BodyDrawn() {
        list.Build(Camera::Current(), 16.f / 9.f);
        EXPECT_EQ(list.Opaque.size(), 1u);
        return list.Opaque.empty() ? Vector3(NAN) : Vector3(list.Opaque[0].Model[3]);
    }

    bool headless = false;
    KinematicWalker* walker = nullptr;
    RenderList list;
};

class HeadlessDrawnMotionTest : public DrawnMotionTest {
protected:
    void SetUp() override {
        headless = true;
        DrawnMotionTest::SetUp();
    }
};

TEST_F(DrawnMotionTest, DrawnBetweenTheLastTwoStepsByThePartOfAStepGoneBy) {
    struct Frame {
        double Seconds;
        int Steps;  // fixed steps the frame runs
        float Fraction;
    };
    // From a frame that ends right on a step.
    const std::vector<Frame> frames = {
        {0.005, 0, 0.25f},
        {0.01, 0, 0.75f},
        {0.01, 1, 0.25f},
        {0.045, 2, 0.5f},
        {0.01, 1, 0.f},
    };
    for (const Frame& f : frames) {
        const Vector3 before = Feet();
        Step(1, f.Seconds);
        SCOPED_TRACE(testing::Message() << "frame of " << f.Seconds << " s");
        EXPECT_NEAR(Feet().x - before.x, StepLength * f.Steps, 1e-4f) << "the walker itself steps as ever";
        EXPECT_NEAR(Time::FixedStepFraction(), f.Fraction, 1e-3f);
        // A step behind the last one at most: from the start of the last step towards its end.
        const Vector3 want = Feet() - Vector3(StepLength * (1.f - f.Fraction), 0, 0);
        EXPECT_NEAR(Drawn().x, want.x, 1e-3f);
        EXPECT_NEAR(Drawn().z, Feet().z, 1e-5f);
        const Vector3 body = BodyDrawn();
        EXPECT_NEAR(body.x, want.x, 1e-3f) << "the body under the walker is drawn with it";
        EXPECT_NEAR(body.y, Feet().y + 1.f, 1e-3f);
    }
}

TEST_F(DrawnMotionTest, AtSixtyFramesASecondEveryFrameMovesTheDrawnWalker) {
    int stillFeet = 0;
    Vector3 feet = Feet(), drawn = Drawn();
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        if (Feet().x == feet.x) ++stillFeet;
        EXPECT_NEAR(Drawn().x - drawn.x, Speed / 60.f, 1e-3f) << "frame " << frame;
        feet = Feet();
        drawn = Drawn();
    }
    EXPECT_EQ(stillFeet, 10) << "50 steps in 60 frames: the walker itself stands still on one frame in six";

    // Once it stops, it is drawn where it stands.
    walker->Stop();
    Step(3);
    EXPECT_EQ(Drawn(), Feet());
}

TEST_F(DrawnMotionTest, APositionSetDirectlyIsDrawnAtOnce) {
    const Vector3 jump{3, 0, 2};
    struct Case {
        const char* Name;
        double SetAfter;  // seconds of frames before the position is set, after a frame on a step
    };
    for (const Case& c : std::vector<Case>{{"mid-step", 0.01}, {"right after a step", 0.0}}) {
        SCOPED_TRACE(c.Name);
        if (c.SetAfter > 0) Step(1, c.SetAfter);
        ASSERT_NE(Drawn(), Feet()) << "drawn behind while walking";
        const Vector3 target = Feet() + jump;
        walker->transform()->SetPosition(target);
        EXPECT_EQ(Drawn(), target);
        EXPECT_NEAR(glm::distance(BodyDrawn(), target + Vector3(0, 1, 0)), 0.f, 1e-4f);
        // The next step starts where it was put: no glide across the jump.
        Step(1, 0.02 - c.SetAfter);
        EXPECT_LT(glm::distance(Drawn(), Feet()), StepLength + 1e-3f);
        Step(1, 0.02);
    }

    // Switched off, the walker no longer steps: it is drawn where it is.
    Step(1, 0.01);
    walker->SetEnabled(false);
    EXPECT_EQ(Drawn(), Feet());
}

TEST_F(HeadlessDrawnMotionTest, NothingIsKept) {
    for (int frame = 0; frame < 12; ++frame) {
        Step();
        EXPECT_EQ(Drawn(), Feet());
        EXPECT_EQ(BodyDrawn(), Feet() + Vector3(0, 1, 0));
    }
    EXPECT_TRUE(DrawnMotion::Tracks().empty());
}

}  // namespace
