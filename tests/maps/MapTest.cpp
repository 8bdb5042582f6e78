/*
 * Checks each map's level prefab against what matches need from it: enough points, one walkable
 * mesh that joins them, world objects in their starting state, and a match that can be played to
 * its end. Each test runs once per map id. The first three load the prefab alone through
 * LoadLevel, which must come before any use of _level or _mission; ExpectReachable also needs a
 * baked mesh. The last test loads a whole match instead and lets the autopilot play it.
 */
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"
#include "framework/PrefapUtils.h"
#include "game/Tags.h"
#include "app/autopilot/Autopilot.h"
#include "game/bots/BotAI.h"
#include "game/monsters/MonsterHunt.h"
#include "game/monsters/Monster_Base.h"
#include "game/world/Closet.h"
#include "game/world/Door.h"
#include "game/world/MissionTarget.h"
#include "game/world/SafeZoneManager.h"
#include "game/world/Trap.h"
#include "match/MatchFixture.h"
#include "support/LevelPoints.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// A new map has to raise this number, or none of these tests will run for it.
constexpr int MapCount = 4;

// Every row that can be played on `mapId`: its campaign rows, and the role table, whose rows keep
// whatever map is loaded.
std::vector<LevelConfig> RowsPlayableOn(int mapId) {
    std::vector<LevelConfig> rows = LevelModels::GetMapLevel(mapId);
    for (const LevelConfig& r : LevelModels::DataRoleList()) rows.push_back(r);
    return rows;
}

// Counts points rather than entries: a list of A, A, an empty reference and B gives 2, so repeats
// cannot make a list look long enough.
size_t Distinct(const std::vector<engine::Ref<Transform>>& list) {
    std::set<Transform*> s;
    for (auto& t : list)
        if (t) s.insert(t.Get());
    return s.size();
}

size_t Tagged(const std::string& tag) { return GameObject::FindGameObjectsWithTag(tag).size(); }

std::string MapName(const ::testing::TestParamInfo<int>& info) { return "Map" + std::to_string(info.param); }

}  // namespace

// Holds the level of the map under test. The two pointers are null until LoadLevel has run, and
// the mission is a component on the level's root object.
class MapTest : public MatchFixture, public ::testing::WithParamInterface<int> {
protected:
    void LoadLevel() {
        _level = PrefapUtils::LoadPrefab(GameManager::LevelTemplatePath(GetParam()), true, nullptr);
        ASSERT_NE(_level, nullptr);
        EXPECT_EQ(_level->Name(), "Mission_" + std::to_string(GetParam()));
        _mission = _level->GetComponent<Mission>();
        ASSERT_NE(_mission, nullptr);
        // ExpectReachable starts its paths at PointChooseList[0], so that entry has to exist and
        // be set.
        ASSERT_FALSE(_mission->PointChooseList.empty());
        ASSERT_TRUE(_mission->PointChooseList[0]);
    }

    // On the mesh where it stands, and reachable from the first wheel point.
    void ExpectReachable(const Vector3& p, const std::string& what) {
        engine::NavMeshHit hit;
        ASSERT_TRUE(engine::NavMesh::SamplePosition(p, hit, 0.3f, engine::NavMesh::AllAreas)) << what;
        // The search above accepts mesh up to 0.3 away; this asks for less than 0.05 sideways.
        // Height is left out, so a point may sit slightly above the mesh.
        EXPECT_LT(engine::Vec::Distance({p.x, 0, p.z}, {hit.position.x, 0, hit.position.z}), 0.05f) << what;
        engine::NavMeshPath path;
        ASSERT_TRUE(engine::NavMesh::CalculatePath(_mission->PointChooseList[0]->Position(), p, path)) << what;
        // A path can be returned that stops short of its goal, so finding one is not enough.
        EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete) << what;
    }

    GameObject* _level = nullptr;
    Mission* _mission = nullptr;
};

TEST_P(MapTest, HoldsEnoughPointsForEveryRowPlayedOnIt) {
    LoadLevel();
    // These are minimums for every map, whatever its rows ask for. The loop below then compares
    // the points with each row's own numbers.
    EXPECT_GE(Distinct(_mission->PointSpawnBabyList), 10u);
    EXPECT_GE(Distinct(_mission->PointSpawnAdultList), 5u);
    EXPECT_GE(Distinct(_mission->PointSpawnItemList), 5u);
    EXPECT_GE(Distinct(_mission->PointHideList), 20u);
    // Distinct leaves out empty and repeated entries, so the sizes agree only if every wheel point
    // is set and listed once.
    EXPECT_EQ(Distinct(_mission->PointChooseList), _mission->PointChooseList.size());
    for (const LevelConfig& row : RowsPlayableOn(GetParam())) {
        SCOPED_TRACE("play id " + std::to_string(row.PlayId) + ", " + std::string(GameEnum::ToString(row.CharacterType)));
        // A tutorial row is checked against points tagged with its own play id instead of the
        // shared lists, and must have exactly one choose point.
        if (row.IsTutorial) {
            EXPECT_EQ(Tagged(Tags::WithPlayId(Tags::PointChoosePrefix, row.PlayId)), 1u);
            EXPECT_GE(Tagged(Tags::WithPlayId(Tags::PointBabyPrefix, row.PlayId)), static_cast<size_t>(row.NumberBaby));
            EXPECT_GE(Tagged(Tags::WithPlayId(Tags::PointAdultPrefix, row.PlayId)), static_cast<size_t>(row.NumberAdult));
            EXPECT_GE(Tagged(Tags::WithPlayId(Tags::PointHidePrefix, row.PlayId)), 1u);
            // The list is indexed by play id, so the size is checked before the entry is read. The
            // object has to be there but start switched off.
            ASSERT_LT(static_cast<size_t>(row.PlayId), _mission->TutObjectList.size());
            ASSERT_TRUE(_mission->TutObjectList[row.PlayId]);
            EXPECT_FALSE(_mission->TutObjectList[row.PlayId]->ActiveSelf());
        } else {
            EXPECT_GE(Distinct(_mission->PointSpawnBabyList), static_cast<size_t>(row.NumberBaby));
            EXPECT_GE(Distinct(_mission->PointSpawnAdultList), static_cast<size_t>(row.NumberAdult));
        }
        // Play id 3 (map 0) spawns its items on the tagged tutorial points instead of the list.
        const size_t items = row.PlayId == 3 ? Tagged(Tags::PointTutorial) : Distinct(_mission->PointSpawnItemList);
        EXPECT_GE(items, static_cast<size_t>(row.MaxItem));
    }
}

TEST_P(MapTest, BakesOneConnectedMeshUnderEveryPointAndObject) {
    LoadLevel();
    // The mesh is baked from the loaded level; every query below reads it, so this has to come
    // first.
    ASSERT_TRUE(engine::NavMesh::Bake(_level));

    // Each position keeps its name, so that a failure tells which place is cut off.
    std::vector<std::pair<std::string, Vector3>> places;
    for (const NamedPoint& p : LevelPoints(*_mission)) {
        ASSERT_TRUE(p.Point) << p.Name;
        places.emplace_back(p.Name, p.Point->Position());
    }
    std::vector<Closet*> closets;
    _level->GetComponentsInChildren(closets);
    for (Closet* c : closets) {
        ASSERT_TRUE(c->OutPoint) << c->gameObject()->Name();
        // A closet is judged by its out point, as its own position need not lie on the mesh.
        places.emplace_back(c->gameObject()->Name() + " out point", c->OutPoint->Position());
    }
    // The walkers and the delivery point stand where agents can get to them.
    std::vector<Monster_Base*> monsters;
    _level->GetComponentsInChildren(monsters);
    // Monsters without a MonsterHunt are left out and may stand off the mesh.
    for (Monster_Base* m : monsters)
        if (m->GetComponent<MonsterHunt>()) places.emplace_back(m->gameObject()->Name(), m->transform()->Position());
    std::vector<BotAI*> wanderers;
    _level->GetComponentsInChildren(wanderers);
    for (BotAI* b : wanderers) places.emplace_back(b->gameObject()->Name(), b->transform()->Position());
    // A missing delivery point passes here; HoldsTheWorldObjectsOfALevel is the test that requires
    // one.
    if (auto* target = _level->GetComponentInChildren<MissionTarget>())
        places.emplace_back("delivery point", target->transform()->Position());

    for (const auto& [what, at] : places) ExpectReachable(at, what);

    // Uniform samples of the whole mesh: a walkable island (a wide table top, a closed-off corner)
    // would show up as a point no path reaches.
    int islands = 0;
    // Sampling can miss a small island. One that covers 0.1% of the mesh is hit at least once with
    // a chance of 1 - 0.999^2000, about 86%.
    for (int i = 0; i < 2000; ++i) {
        Vector3 p;
        ASSERT_TRUE(engine::NavMesh::RandomPoint(p));
        engine::NavMeshPath path;
        if (!engine::NavMesh::CalculatePath(_mission->PointChooseList[0]->Position(), p, path) ||
            path.status != engine::NavMeshPathStatus::PathComplete) {
            ++islands;
            ADD_FAILURE() << "no path to (" << p.x << ", " << p.y << ", " << p.z << ")";
            // Stops at the fourth miss, so that one large island does not fill the log with the
            // same failure.
            if (islands > 3) break;
        }
    }
}

TEST_P(MapTest, HoldsTheWorldObjectsOfALevel) {
    LoadLevel();
    std::vector<Closet*> closets;
    _level->GetComponentsInChildren(closets);
    ASSERT_GE(closets.size(), 2u);
    for (Closet* c : closets) {
        ASSERT_TRUE(c->DoorLeft && c->DoorRight && c->InPoint && c->OutPoint) << c->gameObject()->Name();
        // The left door must start at a local yaw of 90 degrees, give or take half a degree.
        EXPECT_NEAR(c->DoorLeft->LocalEulerAngles().y, 90.f, 0.5f) << c->gameObject()->Name();
    }
    auto* zones = _level->GetComponentInChildren<SafeZoneManager>();
    ASSERT_NE(zones, nullptr);
    ASSERT_GE(zones->SafeZoneList.size(), 2u);
    for (auto& z : zones->SafeZoneList) {
        ASSERT_TRUE(z);
        // The zones have to exist but start inactive.
        EXPECT_FALSE(z->ActiveSelf()) << z->Name();
    }
    std::vector<Door*> doors;
    _level->GetComponentsInChildren(doors);
    std::set<GameEnum::DoorType> doorTypes;
    for (Door* d : doors) doorTypes.insert(d->Type);
    // Comparing whole sets asks for two things: both kinds occur at least once, and no door has
    // any other type.
    EXPECT_EQ(doorTypes, (std::set<GameEnum::DoorType>{GameEnum::DoorType::Slide, GameEnum::DoorType::Hidden}));
    EXPECT_NE(_level->GetComponentInChildren<Trap>(), nullptr);
    auto* target = _level->GetComponentInChildren<MissionTarget>();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->gameObject()->Tag(), Tags::TargetMission);
    ASSERT_TRUE(_mission->WinCamera);
    EXPECT_FALSE(_mission->WinCamera->ActiveSelf());
    EXPECT_TRUE(_mission->ArrowTutorialPref);
    // Walking monsters hunt only once their level wiring starts them.
    std::vector<MonsterHunt*> hunts;
    _level->GetComponentsInChildren(hunts);
    EXPECT_GE(hunts.size(), 2u);
    // A hunter needs its Monster_Base on the very same object, because GetComponent does not look
    // at parents or children.
    for (MonsterHunt* h : hunts) EXPECT_NE(h->GetComponent<Monster_Base>(), nullptr) << h->gameObject()->Name();
    // The file name is built from the map id, so map 2 needs mfx_map_2.json.
    const auto music = std::filesystem::path(HIDESEEK_ASSETS_DIR) / "sounds" / ("mfx_map_" + std::to_string(GetParam()) + ".json");
    EXPECT_TRUE(std::filesystem::exists(music)) << music;
}

// The whole road of a match on the map, driven by the autopilot: the wheel, the spawns, the hunt
// and an outcome. A hide row is the shortest.
TEST_P(MapTest, AnAutopilotHideMatchEndsInAWinOrALoss) {
    // Takes the map's first hide row that is no tutorial. If there is none, -1 remains and the
    // assertion stops the test before a match is loaded.
    int playId = -1;
    for (const LevelConfig& row : LevelModels::GetMapLevel(GetParam()))
        if (row.LevelType == GameEnum::LevelType::BabyHide && !row.IsTutorial) {
            playId = row.PlayId;
            break;
        }
    ASSERT_GE(playId, 0);
    LoadMatch(playId);
    ASSERT_NE(GameManager::Instance()->Level(), nullptr);
    auto* pilot = GameObject::Create("Autopilot")->AddComponent<Autopilot>();
    // The reference is tested before each use, so the loop ends if the pilot is destroyed during a
    // step.
    engine::Ref<Autopilot> pilotRef = pilot;
    // A budget in frames, at 30 per simulated second, keeps a stuck match from running forever. A
    // wait of 30 s and an extra time of 60 s, for example, would give (30 + 45 + 60) * 30 = 4050
    // frames.
    const int maxFrames = static_cast<int>((pilot->MaxWaitForMatch + 45.f + pilot->ExtraMatchTime) * 30.f);
    for (int i = 0; i < maxFrames && pilotRef && !pilotRef->IsFinished(); ++i) Step(1, 1.0 / 30.0);
    ASSERT_TRUE(pilotRef);
    ASSERT_TRUE(pilotRef->IsFinished());
    const AutopilotResult& r = pilotRef->Result();
    EXPECT_FALSE(r.IsStalled);
    EXPECT_EQ(r.Map, GetParam());
    EXPECT_EQ(r.PlayId, playId);
    EXPECT_EQ(r.Rule, "BabyHide");
    EXPECT_GT(r.Seconds, 0.f);
    // Read after the match is over: the list must still hold the full number of bots the row asks
    // for.
    EXPECT_EQ(Mission::Instance()->GetBotBabyList().size(), static_cast<size_t>(Row(playId).NumberBaby));
}

// Range leaves out its end, so a MapCount of 4 gives the ids 0 to 3, shown as Map0 to Map3.
INSTANTIATE_TEST_SUITE_P(AllMaps, MapTest, ::testing::Range(0, MapCount), MapName);
