#include <algorithm>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/ThirdPersonCamera.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A target at the origin and a camera 6 m behind it (yaw 0 looks along +z, so behind is -z).
class FollowCameraTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        target = GameObject::Create("Target");
        camera = GameObject::Create("Camera")->AddComponent<ThirdPersonCamera>();
        camera->Target.Reset(target->transform());
        camera->Pitch = 0.f;
    }
    GameObject* Block(const char* name, Vector3 at, Vector3 size, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->Size = size;
        go->SetStatic(true);
        return go;
    }
    Vector3 CameraPosition() const { return camera->transform()->Position(); }
    float DistanceBehind() const { return -CameraPosition().z; }
    float DistanceToHead() const { return engine::Vec::Distance(CameraPosition(), camera->Focus()); }
    // Nothing of the level between the camera and the head.
    bool SeesTheHead() const { return !engine::Physics::Linecast(CameraPosition(), camera->Focus(), 1 << 0); }

    GameObject* target = nullptr;
    ThirdPersonCamera* camera = nullptr;
};

TEST_F(FollowCameraTest, StaysAtItsDistanceInTheOpen) {
    Step(2);
    EXPECT_NEAR(DistanceBehind(), 6.f, 0.01f);
    EXPECT_NEAR(CameraPosition().y, 1.5f, 0.01f);
}

TEST_F(FollowCameraTest, AWallBehindPullsTheCameraInAtOnceAndItEasesBackWhenTheWallGoes) {
    Step(2);
    Block("Wall", {0, 1.5f, -3.f}, {8, 4, 0.2f});
    Step();
    // In front of the wall's near face (z = -2.9), its near plane clear of it, in one frame.
    EXPECT_LT(DistanceBehind(), 2.9f - camera->CollisionRadius + 0.01f);
    EXPECT_GT(DistanceBehind(), camera->MinDistance);
    EXPECT_NEAR(CameraPosition().y, 1.5f, 0.01f) << "room enough: no need to rise";
    EXPECT_TRUE(SeesTheHead());

    engine::World::Get().Destroy(engine::GameObject::Find("Wall"));
    Step();
    const float afterOneFrame = DistanceBehind();
    EXPECT_LT(afterOneFrame, 3.2f) << "no jump back out";
    float previous = afterOneFrame;
    for (int i = 0; i < 180; ++i) {
        Step();
        EXPECT_GE(DistanceBehind(), previous - 1e-4f) << "out and only out, frame " << i;
        previous = DistanceBehind();
    }
    EXPECT_NEAR(DistanceBehind(), 6.f, 0.05f);
}

// No one sees a headless view: the camera follows as in the open, without its wall rays, until
// something reads where it stands; then a wall pulls it in at the next frame, as in the window.
TEST_F(FollowCameraTest, HeadlessTheWallsCountOnlyWhileSomethingReadsTheView) {
    struct Case {
        const char* Name;
        bool Headless;
        bool Reader;
    };
    const bool wasHeadless = engine::Application::IsHeadless();
    for (const Case& c : {Case{"window", false, false}, Case{"headless, read", true, true},
                          Case{"headless, unread", true, false}}) {
        SCOPED_TRACE(c.Name);
        engine::Application::SetHeadless(c.Headless);
        std::optional<ThirdPersonCamera::ViewReader> reader;
        if (c.Reader) reader.emplace();
        GameObject* wall = Block("Wall", {0, 1.5f, -3.f}, {8, 4, 0.2f});
        Step(2);
        const bool keptClear = DistanceBehind() < 2.9f;
        EXPECT_EQ(keptClear, !c.Headless || c.Reader) << DistanceBehind();
        if (!keptClear) {
            EXPECT_NEAR(DistanceBehind(), 6.f, 0.01f) << "as in the open";
            reader.emplace();
            Step();
            EXPECT_LT(DistanceBehind(), 2.9f) << "a reader makes the wall count at once";
        }
        reader.reset();
        engine::World::Get().DestroyImmediate(wall);
        Step(400);  // back out in the open for the next case
    }
    engine::Application::SetHeadless(wasHeadless);
}

TEST_F(FollowCameraTest, CharactersAndTriggersDoNotPushTheCamera) {
    Block("Seeker", {0, 1.5f, -3.f}, {1, 2, 1}, 9);
    GameObject* zone = Block("Zone", {0, 1.5f, -4.f}, {4, 4, 1});
    zone->GetComponent<engine::BoxCollider>()->IsTrigger = true;
    Step(2);
    EXPECT_NEAR(DistanceBehind(), 6.f, 0.01f);
}

// Walls closer than the minimum: the camera rises over the character instead of entering it,
// on its own side of the wall, looking down; and comes down again once the character steps away.
TEST_F(FollowCameraTest, AWallAtTheCharactersBackMakesTheCameraRiseRatherThanSqueezeIn) {
    struct Case {
        const char* Name;
        Vector3 WallAt, WallSize;
    } cases[] = {
        {"wall at the back", {0, 1.5f, -0.6f}, {8, 3, 0.2f}},
        {"wall a metre behind", {0, 1.5f, -1.1f}, {8, 3, 0.2f}},
        {"wardrobe behind", {0, 1.f, -0.9f}, {1.4f, 2.f, 0.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        target->transform()->SetPosition({0, 0, 0});
        GameObject* wall = Block("Wall", c.WallAt, c.WallSize);
        Step(2);
        EXPECT_GE(DistanceToHead(), camera->MinDistance - 0.01f);
        EXPECT_TRUE(SeesTheHead());
        EXPECT_GT(CameraPosition().y, camera->Focus().y + 0.3f) << "above the head";
        EXPECT_GT(camera->ViewPitch(), camera->Pitch) << "looking down";
        EXPECT_FALSE(engine::Physics::CheckSphere(CameraPosition(), camera->CollisionRadius - 0.05f, 1 << 0))
            << "not inside the wall";

        target->transform()->SetPosition({0, 0, 6});
        Step(240);
        EXPECT_NEAR(camera->ViewPitch(), camera->Pitch, 0.5f) << "down again in the open";
        EXPECT_NEAR(DistanceToHead(), 6.f, 0.05f);
        engine::World::Get().Destroy(wall);
        Step();
    }
}

// Walks the target 20 m along +x at 5 m/s, checking the camera every frame; returns the largest
// frame-to-frame move of the camera against the head and the largest fall of the view pitch.
struct WalkReport {
    float WorstJump = 0.f;
    float WorstPitchDrop = 0.f;
};

class FollowCameraWalkTest : public FollowCameraTest {
protected:
    WalkReport WalkAlong() {
        target->transform()->SetPosition({-10.f, 0, 0});
        Step(30);
        WalkReport report;
        engine::Vector3 previousOffset = CameraPosition() - camera->Focus();
        float previousPitch = camera->ViewPitch();
        for (int i = 0; i < 240; ++i) {
            target->transform()->SetPosition({-10.f + 20.f * static_cast<float>(i) / 240.f, 0, 0});
            Step();
            const engine::Vector3 offset = CameraPosition() - camera->Focus();
            report.WorstJump = std::max(report.WorstJump, engine::Vec::Distance(offset, previousOffset));
            report.WorstPitchDrop = std::max(report.WorstPitchDrop, previousPitch - camera->ViewPitch());
            previousOffset = offset;
            previousPitch = camera->ViewPitch();
            EXPECT_GE(DistanceToHead(), camera->MinDistance - 0.01f) << "frame " << i;
            EXPECT_TRUE(SeesTheHead()) << "frame " << i;
            if (HasFailure()) break;
        }
        return report;
    }
};

// Along a wall with a shelf and a table, at an angle: the camera keeps its minimum and its view
// of the head, and never leaps (a step of the walk is 8 cm; a camera popping in and out moves
// metres in a frame).
TEST_F(FollowCameraWalkTest, SlidingAlongAWallWithFurnitureNeverLeaps) {
    Block("Wall", {0, 1.5f, -1.5f}, {30, 3, 0.25f});
    Block("Shelf", {-2.f, 1.f, -0.9f}, {1.2f, 2.f, 0.5f});
    Block("Table", {4.f, 0.4f, -0.8f}, {2.f, 0.8f, 1.0f});
    camera->Yaw = 20.f;
    camera->Pitch = 15.f;
    EXPECT_LT(WalkAlong().WorstJump, 0.6f);
}

// Past door gaps narrower than a moment's walk the camera stays up rather than bobbing down
// into each gap and jumping up again after it.
TEST_F(FollowCameraWalkTest, DoorGapsPassedOnAWalkDoNotBobTheView) {
    for (float x : {-12.f, -7.f, -2.f, 3.f, 8.f, 13.f}) Block("Piece", {x, 1.5f, -1.2f}, {3.6f, 3, 0.25f});
    camera->Pitch = 15.f;
    const WalkReport report = WalkAlong();
    EXPECT_LT(report.WorstPitchDrop, 1.f);
    EXPECT_LT(report.WorstJump, 0.6f);
}

TEST_F(FollowCameraTest, LookingUpKeepsTheCameraOffTheFloor) {
    camera->Pitch = camera->MinPitch;
    camera->Distance = 11.f;
    Step(2);
    EXPECT_GE(CameraPosition().y, camera->MinHeight - 0.01f);
    EXPECT_NEAR(DistanceToHead(), 11.f, 0.01f) << "the view button's distance still holds";
}

}  // namespace
