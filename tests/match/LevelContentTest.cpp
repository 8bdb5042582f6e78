/*
 * Loads the level template of map 0 directly, without starting a match, and checks that it holds
 * what the rows played on it need. The first test compares the number of spawn points with the
 * rows' demands, the second checks that the points stand on connected floor, and the third looks
 * at closets, safe zones and other world objects. SetUp bakes the navigation mesh from the loaded
 * level, which the floor checks depend on.
 */
#include <algorithm>
#include <set>

#include "engine/navigation/NavMeshHit.h"
#include "game/Tags.h"
#include "game/world/Closet.h"
#include "game/world/Door.h"
#include "game/world/MissionTarget.h"
#include "game/world/SafeZoneManager.h"
#include "game/world/Trap.h"
#include "framework/PrefapUtils.h"
#include "match/MatchFixture.h"
#include "support/LevelPoints.h"

using engine::GameObject;
using engine::Transform;

namespace {
std::vector<LevelConfig> RowsOnMap0() {
    std::vector<LevelConfig> rows = LevelModels::GetMapLevel(0);
    // Role rows come from a separate table and are picked by Id 0, then added after the campaign
    // rows. Together they make the 15 + 28 rows expected below.
    for (const LevelConfig& r : LevelModels::DataRoleList())
        if (r.Id == 0) rows.push_back(r);
    return rows;
}

size_t Tagged(const std::string& tag) { return GameObject::FindGameObjectsWithTag(tag).size(); }

// Counts places, not entries: a list of A, A, an empty entry and B gives 2, so a point entered
// twice cannot make up the numbers.
size_t Distinct(const std::vector<engine::Ref<Transform>>& list) {
    std::set<Transform*> s;
    for (auto& t : list)
        if (t) s.insert(t.Get());
    return s.size();
}
}  // namespace

class LevelContentTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        _level = PrefapUtils::LoadPrefab(GameManager::LevelTemplatePath(0), true, nullptr);
        ASSERT_NE(_level, nullptr);
        // The base SetUp has just cleared the navigation mesh, so it must be baked here before the
        // floor and path queries.
        ASSERT_TRUE(engine::NavMesh::Bake(_level));
        _mission = _level->GetComponent<Mission>();
        ASSERT_NE(_mission, nullptr);
    }

    // On the walkable floor, and reachable from the first wheel point (one connected house).
    void ExpectWalkable(const engine::Vector3& p, const std::string& what) {
        engine::NavMeshHit hit;
        // The sample may find floor up to 0.3 away, which allows for some height difference. The
        // next check compares only x and z and allows 0.05, so a point 0.1 beside the floor is
        // found here but still fails.
        ASSERT_TRUE(engine::NavMesh::SamplePosition(p, hit, 0.3f, engine::NavMesh::AllAreas)) << what;
        EXPECT_LT(engine::Vec::Distance({p.x, 0, p.z}, {hit.position.x, 0, hit.position.z}), 0.05f) << what;
        engine::NavMeshPath path;
        ASSERT_TRUE(engine::NavMesh::CalculatePath(_mission->PointChooseList.at(0)->Position(), p, path)) << what;
        // A path can also end part of the way, so finding one is not enough; it must reach the
        // point.
        EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete) << what;
    }

    GameObject* _level = nullptr;
    Mission* _mission = nullptr;
};

TEST_F(LevelContentTest, HoldsEnoughPointsForEveryRowOnMap0) {
    const auto rows = RowsOnMap0();
    ASSERT_EQ(rows.size(), 15u + 28u);
    EXPECT_GE(Distinct(_mission->PointSpawnBabyList), 10u);
    EXPECT_GE(Distinct(_mission->PointSpawnAdultList), 5u);
    EXPECT_GE(Distinct(_mission->PointSpawnItemList), 5u);
    EXPECT_GE(Distinct(_mission->PointHideList), 20u);
    EXPECT_GE(Distinct(_mission->PointChooseList), 1u);
    for (const LevelConfig& row : rows) {
        SCOPED_TRACE("play id " + std::to_string(row.PlayId) + " character " +
                     std::to_string(static_cast<int>(row.CharacterType)));
        const int playId = row.PlayId;
        // Tutorial rows have their own points, found by a tag that carries the play id. The other
        // rows share the mission's lists.
        if (row.IsTutorial) {
            EXPECT_EQ(Tagged(Tags::WithPlayId(Tags::PointChoosePrefix, playId)), 1u);
            EXPECT_GE(Tagged(Tags::WithPlayId(Tags::PointBabyPrefix, playId)), static_cast<size_t>(row.NumberBaby));
            EXPECT_GE(Tagged(Tags::WithPlayId(Tags::PointAdultPrefix, playId)), static_cast<size_t>(row.NumberAdult));
            EXPECT_GE(Tagged(Tags::WithPlayId(Tags::PointHidePrefix, playId)), 1u);
            // The play id is used directly as an index into the list, so the size is checked
            // before the access.
            ASSERT_LT(playId, static_cast<int>(_mission->TutObjectList.size()));
            ASSERT_TRUE(_mission->TutObjectList[playId]);
            // The tutorial object has to be off in the template; starting the match is what
            // switches it on.
            EXPECT_FALSE(_mission->TutObjectList[playId]->ActiveSelf());
        } else {
            EXPECT_GE(Distinct(_mission->PointSpawnBabyList), static_cast<size_t>(row.NumberBaby));
            EXPECT_GE(Distinct(_mission->PointSpawnAdultList), static_cast<size_t>(row.NumberAdult));
        }
        // Row 3 takes its items from the tagged tutorial points instead of the shared list. A row
        // with no items passes with any count.
        const size_t items = playId == 3 ? Tagged(Tags::PointTutorial) : Distinct(_mission->PointSpawnItemList);
        EXPECT_GE(items, static_cast<size_t>(row.MaxItem));
    }
}

TEST_F(LevelContentTest, EveryPointStandsOnTheConnectedFloor) {
    // A fatal check inside ExpectWalkable leaves only that helper, so the remaining points are
    // still tested.
    for (const NamedPoint& p : LevelPoints(*_mission)) ExpectWalkable(p.Point->Position(), p.Name);
}

TEST_F(LevelContentTest, HoldsTheWorldObjectsOfTheHouse) {
    std::vector<Closet*> closets;
    _level->GetComponentsInChildren(closets);
    ASSERT_GE(closets.size(), 2u);
    for (Closet* c : closets) {
        // The parts are checked before use because the lines below read the left door and the out
        // point.
        ASSERT_TRUE(c->DoorLeft && c->DoorRight && c->InPoint && c->OutPoint) << c->gameObject()->Name();
        EXPECT_NEAR(c->DoorLeft->LocalEulerAngles().y, 90.f, 0.5f);
        ExpectWalkable(c->OutPoint->Position(), c->gameObject()->Name() + " out point");
    }
    auto* zones = _level->GetComponentInChildren<SafeZoneManager>();
    ASSERT_NE(zones, nullptr);
    ASSERT_GE(zones->SafeZoneList.size(), 2u);
    for (auto& z : zones->SafeZoneList) EXPECT_FALSE(z->ActiveSelf());
    EXPECT_NE(_level->GetComponentInChildren<Door>(), nullptr);
    EXPECT_NE(_level->GetComponentInChildren<Trap>(), nullptr);
    auto* target = _level->GetComponentInChildren<MissionTarget>();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->gameObject()->Tag(), Tags::TargetMission);
    ASSERT_TRUE(_mission->WinCamera);
    // The win camera must start switched off; the win sequence turns it on and off again.
    EXPECT_FALSE(_mission->WinCamera->ActiveSelf());
    EXPECT_TRUE(_mission->ArrowTutorialPref);
}
