/*
 * Loads the first row of each map through the match fixture and tests camera shots with ray casts
 * and viewport projection. One test puts the choosing wheel on the points where it may stand and
 * judges its two wide cameras and the close-up of each slot. The other stands a winner on the
 * level's points in four facings and judges the win camera. Both use Blocker to name what hides
 * the subject. Transforms are moved by hand between queries, so physics has to be synced after
 * each move and before the next ray.
 */
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "game/Tags.h"
#include "game/player/ClearShot.h"
#include "match/MatchFixture.h"
#include "support/LevelPoints.h"
#include "ui/choose/WheelChooseCharacter.h"
#include "ui/choose/WheelChooseCharacterSlot.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr int MapCount = 4;
constexpr float Aspect = 16.f / 9.f;
constexpr float FigureHeights[] = {0.8f, 1.3f};  // chest and head of a display figure
// The home shots are judged against walls and furniture: the wanderers walk out of the way.
constexpr int LevelGeometry = 1 << 0;

// What lies between `from` and `to`, except the objects under `subject`: empty when the view is clear.
std::string Blocker(const Vector3& from, const Vector3& to, const Transform* subject,
                    int layerMask = engine::LayerMask::Everything) {
    // The distance ends the ray at the aim point, so a wall behind the subject does not count. The
    // cast collects the hits along the way because the subject's own colliders may be among them;
    // those are skipped and the search goes on.
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(from, to - from, engine::Vec::Distance(from, to), layerMask))
        if (!hit.transform->IsChildOf(subject)) return hit.gameObject->Name();
    return {};
}

// Inside the picture, clear of the screen's edges where the home buttons and titles sit.
bool InFrame(const engine::Camera& camera, const Vector3& point) {
    // z is the depth in front of the camera. It is tested as well because a point behind the
    // camera can still project to x and y inside the picture. The limits leave 8% free at each
    // side and 10% at top and bottom.
    const Vector3 v = camera.WorldToViewportPoint(point, Aspect);
    return v.z > camera.Near && v.x > 0.08f && v.x < 0.92f && v.y > 0.1f && v.y < 0.9f;
}

std::string MapName(const ::testing::TestParamInfo<int>& info) { return "Map" + std::to_string(info.param); }

}  // namespace

// The game scene on each map's first row: the home-screen wheel shots and the win shot.
class ShotFramingTest : public MatchFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        const std::vector<LevelConfig> rows = LevelModels::GetMapLevel(GetParam());
        // A fatal failure in SetUp keeps the test body from running, and it also guards
        // rows.front() below, which needs at least one row.
        ASSERT_FALSE(rows.empty());
        LoadMatch(rows.front().PlayId);
        _mission = Mission::Instance();
        // Proves that the row led to the right map: parameter 2 must load "Mission_2".
        ASSERT_EQ(_mission->gameObject()->Name(), "Mission_" + std::to_string(GetParam()));
        // Brings the colliders in line with the freshly loaded level before the first ray is cast.
        engine::Physics::SyncTransforms();
    }
    // The places the wheel may stand on this map: its list, and the tutorial rows' own.
    std::vector<NamedPoint> WheelPoints() const {
        std::vector<NamedPoint> points;
        // Empty entries are kept as null points, so the test stops on them instead of passing over
        // them.
        for (size_t i = 0; i < _mission->PointChooseList.size(); ++i)
            points.push_back({"choose " + std::to_string(i), _mission->PointChooseList[i].Get()});
        // Covers play ids 0 to 3. An id without a tagged object simply adds nothing.
        for (int id = 0; id <= 3; ++id)
            for (GameObject* go : GameObject::FindGameObjectsWithTag(Tags::WithPlayId(Tags::PointChoosePrefix, id)))
                points.push_back({go->Name(), go->transform()});
        return points;
    }
    void ExpectSees(const engine::Camera& camera, const Transform* figure, const std::string& what,
                    int layerMask = engine::LayerMask::Everything) {
        // Heights are added to the figure's own position: a figure standing at y 0.5 is aimed at
        // 1.3 and 1.8. The checks do not stop the loop, so a bad chest shot does not hide the
        // result for the head.
        for (float h : FigureHeights) {
            const Vector3 aim = figure->Position() + Vector3(0.f, h, 0.f);
            EXPECT_EQ(Blocker(camera.transform()->Position(), aim, figure, layerMask), "") << what << " at height " << h;
            EXPECT_TRUE(InFrame(camera, aim)) << what << " at height " << h << " is out of the picture";
        }
    }

    Mission* _mission = nullptr;
};

TEST_P(ShotFramingTest, TheWheelShotsSeeEveryFigureWithNothingInFront) {
    WheelChooseCharacter* wheel = WheelChooseCharacter::Instance();
    ASSERT_TRUE(wheel->CameraTapToPlay && wheel->CameraWheelChoose && wheel->Wheel);
    std::vector<WheelChooseCharacterSlot*> slots;
    for (const auto& slot : wheel->Slots)
        if (slot) slots.push_back(slot.Get());
    ASSERT_EQ(slots.size(), 8u);
    for (const NamedPoint& point : WheelPoints()) {
        SCOPED_TRACE(point.Name);
        ASSERT_NE(point.Point, nullptr);
        wheel->SetPosition(point.Point);
        // The close-ups of the previous point leave the wheel turned, so it goes back to its rest
        // pose before the wide shots are judged.
        wheel->Wheel->SetLocalRotation(engine::Quat::Identity);
        engine::Physics::SyncTransforms();
        for (GameObject* shot : {wheel->CameraTapToPlay.Get(), wheel->CameraWheelChoose.Get()}) {
            auto* camera = shot->GetComponent<engine::Camera>();
            ASSERT_NE(camera, nullptr);
            for (WheelChooseCharacterSlot* slot : slots)
                ExpectSees(*camera, slot->GetTransformCharacter(), shot->Name() + " on " + std::string(GameEnum::ToString(slot->Type)),
                           LevelGeometry);
        }
        // Each close-up where the spin leaves it.
        for (WheelChooseCharacterSlot* slot : slots) {
            // 2520 is seven full turns, so the wheel ends at the slot's own angle: 45 gives 2565,
            // the same heading as 45.
            wheel->Wheel->SetRotation(engine::Quat::Euler(Vector3(0.f, slot->Angle() + 2520.f, 0.f)));
            engine::Physics::SyncTransforms();
            slot->Choose();
            auto* camera = slot->CameraCharacter->GetComponent<engine::Camera>();
            ASSERT_NE(camera, nullptr);
            // No mask is passed here, so unlike in the wide shots another figure standing in front
            // counts as a blocker.
            ExpectSees(*camera, slot->GetTransformCharacter(), "close-up of " + std::string(GameEnum::ToString(slot->Type)));
        }
        // One bad point is enough; going on could repeat much the same messages for each later
        // point.
        if (HasFailure()) return;
    }
}

// Wherever a match ends, facing any way, the win camera sees the winner with nothing in front
// and stands in no wall, furniture or character.
TEST_P(ShotFramingTest, TheWinShotSeesTheWinnerFromEveryPointOfTheMap) {
    GameObject* original = engine::Resources::Load("Characters/P_Dad");
    ASSERT_NE(original, nullptr);
    const std::vector<NamedPoint> points = LevelPoints(*_mission);
    ASSERT_GT(points.size(), 40u);
    // Counts each failed check, but the conditions below report only while the count is at most
    // ten. The final expectation gives the full number.
    int failures = 0;
    for (const NamedPoint& point : points) {
        for (float facing : {0.f, 90.f, 180.f, 270.f}) {
            GameObject* go = engine::Instantiate(original, point.Point->Position(),
                                                 engine::Quat::Euler(Vector3(0.f, facing, 0.f)));
            P_Controller* player = go->GetComponent<P_Controller>();
            engine::Physics::SyncTransforms();
            Mission::AimWinCamera(*player);
            // The anchor is read after AimWinCamera, so the checks judge the pose that the call
            // leaves behind.
            const Transform* anchor = player->CameraWin.Get();
            const Vector3 eye = anchor->Position();
            for (float h : {ClearShot::ChestHeight, ClearShot::HeadHeight}) {
                const Vector3 aim = go->transform()->Position() + Vector3(0.f, h, 0.f);
                const std::string blocker = Blocker(eye, aim, go->transform());
                if (!blocker.empty() && ++failures <= 10)
                    ADD_FAILURE() << point.Name << " facing " << facing << ": " << blocker << " hides the winner from (" << eye.x
                                  << ", " << eye.y << ", " << eye.z << ")";
                // The dot product of two unit vectors is the cosine of the angle between them, so
                // 0.9 lets the winner lie about 26 degrees off the axis.
                const float ahead = glm::dot(engine::Vec::Normalized(aim - eye), anchor->Forward());
                if (ahead < 0.9f && ++failures <= 10)
                    ADD_FAILURE() << point.Name << " facing " << facing << ": the winner is off the centre of the shot";
            }
            // Triggers are no solid obstacle, and the winner's own colliders are left out; other
            // colliders within 0.3 of the eye count as the camera standing in something.
            for (engine::Collider* c : engine::Physics::OverlapSphere(eye, 0.3f))
                if (!c->IsTrigger && !c->transform()->IsChildOf(go->transform()) && ++failures <= 10)
                    ADD_FAILURE() << point.Name << " facing " << facing << ": the camera stands in " << c->gameObject()->Name();
            // No frame runs inside the loop, so the copy has to go at once, or it would stand in
            // the way of the next one.
            engine::World::Get().DestroyImmediate(go);
        }
    }
    EXPECT_EQ(failures, 0);
}

// Range leaves out its end, so the maps run from 0 to 3.
INSTANTIATE_TEST_SUITE_P(AllMaps, ShotFramingTest, ::testing::Range(0, MapCount), MapName);
