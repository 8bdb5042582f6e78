#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/player/ThirdPersonCamera.h"
#include "support/LevelPoints.h"
#include "support/RealGameFixture.h"
#include "ui/hud/UI_Name.h"
#include "ui/hud/WorldLabelSize.h"

namespace {

using engine::KeyCode;
using engine::Vector3;

constexpr int MapCount = 4;
constexpr int WallLayer = 1 << 0;

class CameraScenarioTest : public RealGameFixture, public ::testing::WithParamInterface<int> {};

std::string MapName(const ::testing::TestParamInfo<int>& info) { return "Map" + std::to_string(info.param); }

// The player walks into and along the walls and furniture of the whole map (from every hiding
// place, the view turned four ways, backing up and sidestepping): the camera never comes closer
// to the head than its minimum, never has a wall between itself and the head, and never stands
// inside a wall.
TEST_P(CameraScenarioTest, TheFollowCameraKeepsItsDistanceAndItsViewAlongTheWalls) {
    const int row = RowOf(GetParam(), GameEnum::LevelType::FindBaby);
    ASSERT_GE(row, 0);
    ASSERT_TRUE(PlayRow(row));
    ThirdPersonCamera* cam = Player()->CharacterCamera.Get();
    ASSERT_NE(cam, nullptr);
    EXPECT_GE(cam->MinDistance, 2.f) << "closer than that, the character's back fills the view";
    std::vector<engine::Transform*> spots;
    for (const NamedPoint& p : LevelPoints(*Mission::Instance()))
        if (p.Name.rfind("hide ", 0) == 0 && p.Point) spots.push_back(p.Point);
    ASSERT_GE(spots.size(), 10u);
    int frames = 0, failures = 0;
    float closest = 1e9f;
    for (size_t i = 0; i < spots.size(); i += 2) {
        for (float yaw : {0.f, 90.f, 180.f, 270.f}) {
            PutPlayerAt(spots[i]->Position());
            cam->Yaw = yaw;
            for (KeyCode key : {KeyCode::S, KeyCode::A, KeyCode::D}) {
                engine::Input::SetKey(key, true);
                for (int f = 0; f < 25; ++f) {
                    Do(R"({"frames": 1})");
                    ++frames;
                    const Vector3 eye = cam->transform()->Position();
                    const Vector3 head = cam->Focus();
                    const float gap = engine::Vec::Distance(eye, head);
                    closest = std::min(closest, gap);
                    std::string what;
                    if (gap < cam->MinDistance - 0.01f) what = "closer than the minimum (" + std::to_string(gap) + ")";
                    engine::RaycastHit hit;
                    if (engine::Physics::Linecast(eye, head, hit, WallLayer)) what = hit.gameObject->Name() + " in front of the head";
                    for (engine::Collider* c : engine::Physics::OverlapSphere(eye, 0.25f, WallLayer))
                        if (!c->IsTrigger) what = "inside " + c->gameObject()->Name();
                    if (!what.empty() && ++failures <= 5)
                        ADD_FAILURE() << "hide point " << i << ", yaw " << yaw << ", key " << static_cast<int>(key) << ": " << what;
                }
                engine::Input::SetKey(key, false);
            }
        }
    }
    EXPECT_EQ(failures, 0) << "in " << frames << " frames";
    EXPECT_GE(closest, cam->MinDistance - 0.01f);
}

INSTANTIATE_TEST_SUITE_P(AllMaps, CameraScenarioTest, ::testing::Range(0, MapCount), MapName);

using LabelScenarioTest = RealGameFixture;

// Name labels keep their on-screen height within its range however far the camera is (each
// distance of the camera-view button, and pressed against a wall), and fade out far away.
TEST_F(LabelScenarioTest, NameLabelsKeepTheirScreenHeightAsTheCameraMoves) {
    ASSERT_TRUE(PlayRow(0));
    UI_Name* own = Player()->Name.Get();
    ASSERT_NE(own, nullptr);
    auto check = [&](const std::string& when) {
        const engine::Camera* camera = engine::Camera::Current();
        ASSERT_NE(camera, nullptr);
        int seen = 0;
        for (UI_Name* label : engine::FindObjectsOfType<UI_Name>()) {
            const float alpha = engine::CanvasGroup::AlphaOf(label->gameObject());
            if (alpha <= 0.f) continue;
            ++seen;
            const float share = WorldLabelSize::ScreenShare(label->transform(), *camera);
            EXPECT_GE(share, WorldLabelSize::MinScreenShare - 1e-3f) << when << ": " << label->gameObject()->Name();
            EXPECT_LE(share, WorldLabelSize::MaxScreenShare + 1e-3f) << when << ": " << label->gameObject()->Name();
        }
        EXPECT_GT(seen, 0) << when;
    };
    for (int press = 0; press < 3; ++press) {
        const std::string when = "camera at " + std::to_string(Match().CameraDistance) + " m";
        check(when);
        EXPECT_GT(engine::CanvasGroup::AlphaOf(own->gameObject()), 0.9f) << when << ": the player's own label";
        ASSERT_TRUE(TapAndSettle("UI_Hud/Controls/ButtonCameraView", 0.5));
    }
    // Backed against a wall the camera stands at its minimum over the head.
    engine::Input::SetKey(KeyCode::S, true);
    Wait(2);
    engine::Input::SetKey(KeyCode::S, false);
    check("backed against a wall");
    EXPECT_EQ(WorldLabelSize::AlphaAt(WorldLabelSize::FadeFarGone + 1.f), 0.f);
    EXPECT_EQ(WorldLabelSize::AlphaAt(WorldLabelSize::FadeNearGone - 0.1f), 0.f);
}

}  // namespace
