#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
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
        camera->FollowSharpness = 0.f;
    }
    GameObject* Block(const char* name, Vector3 at, Vector3 size, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->Size = size;
        return go;
    }
    float DistanceBehind() const { return -camera->transform()->Position().z; }

    GameObject* target = nullptr;
    ThirdPersonCamera* camera = nullptr;
};

TEST_F(FollowCameraTest, StaysAtItsDistanceInTheOpen) {
    Step(2);
    EXPECT_NEAR(DistanceBehind(), 6.f, 0.01f);
}

TEST_F(FollowCameraTest, AWallBehindTheCharacterPullsTheCameraInFrontOfIt) {
    Block("Wall", {0, 1.5f, -3.f}, {8, 4, 0.2f});
    Step(2);
    // In front of the wall's near face (z = -2.9), its near plane clear of it.
    EXPECT_LT(DistanceBehind(), 2.9f - 0.2f);
    EXPECT_GT(DistanceBehind(), 2.f);
    EXPECT_NEAR(camera->transform()->Position().y, 1.5f, 0.01f) << "still at the focus height";

    // The wall gone, the camera goes back out.
    engine::World::Get().Destroy(engine::GameObject::Find("Wall"));
    Step(2);
    EXPECT_NEAR(DistanceBehind(), 6.f, 0.01f);
}

TEST_F(FollowCameraTest, CharactersAndTriggersDoNotPushTheCamera) {
    Block("Seeker", {0, 1.5f, -3.f}, {1, 2, 1}, 9);
    GameObject* zone = Block("Zone", {0, 1.5f, -4.f}, {4, 4, 1});
    zone->GetComponent<engine::BoxCollider>()->IsTrigger = true;
    Step(2);
    EXPECT_NEAR(DistanceBehind(), 6.f, 0.01f);
}

TEST_F(FollowCameraTest, AWallRightAtTheCharacterLeavesTheMinimumDistance) {
    Block("Wall", {0, 1.5f, -0.5f}, {8, 4, 0.2f});
    Step(2);
    EXPECT_NEAR(DistanceBehind(), camera->MinDistance, 0.01f);
}

}  // namespace
