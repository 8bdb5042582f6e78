/*
 * Checks, once per map the campaign uses, that the level template has enough spawn points for its
 * rows and that the points lie on a connected navigation mesh. The map id is the test parameter.
 * SetUp loads the template, finds its Mission and bakes the mesh that the sampling and path tests
 * then query, so the order of those steps matters. Shortfalls works out what one table row needs
 * and compares it with the map, while SpawnPoints gathers the places themselves for the two mesh
 * tests. Failures are collected and printed together, so one run shows everything wrong with a
 * map.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

#include "content/ContentFixture.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"
#include "game/LevelModels.h"
#include "game/Tags.h"
#include "game/match/GameManager.h"
#include "game/match/Mission.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// The play id whose items spawn on objects tagged "PointTutorial" instead of the item list.
constexpr int PointTutorialPlayId = 3;
// What a point may be off the mesh: it stands over the walkable area, on the floor or a little
// above it; the baked surface itself lies within a few voxels of the real floor.
constexpr float MaxHorizontalOffset = 0.1f;
// Compared with point height minus mesh height: a point at 1.0 over mesh at 0.5 is 0.5 above and
// passes.
constexpr float MaxHeightAboveMesh = 0.6f;
// The same difference on the negative side: a point at 0.2 under mesh at 0.6 gives -0.4 and fails.
constexpr float MaxDepthBelowMesh = 0.3f;
// Search radius, much wider than the tolerances above, so that a misplaced point can still be
// reported together with the nearest mesh position.
constexpr float SampleReach = 3.f;

// Several rows can play on one map; the set leaves each id once, in ascending order. It runs while
// the tests are being registered, before any fixture's SetUp, so the level tables must be readable
// by then.
std::vector<int> MapIds() {
    std::set<int> ids;
    for (const LevelConfig& row : LevelModels::DataList()) ids.insert(row.Id);
    return {ids.begin(), ids.end()};
}

// A table row with the text that names it in failures. The config is a copy, so it does not depend
// on the table's storage.
struct Row {
    std::string Label;
    LevelConfig Config;
};

std::string Describe(const LevelConfig& c) {
    return std::string(GameEnum::ToString(c.LevelType)) + " as " + std::string(GameEnum::ToString(c.CharacterType));
}

// The campaign rows of the map, and every role row: a role bought from play id 4 on is played on
// whatever map the saved level loaded, so every map must hold the role rows too.
std::vector<Row> RowsOn(int mapId) {
    std::vector<Row> rows;
    for (const LevelConfig& c : LevelModels::GetMapLevel(mapId))
        rows.push_back({"campaign row " + std::to_string(c.PlayId) + " (" + Describe(c) + ")", c});
    const auto& roles = LevelModels::DataRoleList();
    for (size_t i = 0; i < roles.size(); ++i)
        rows.push_back({"role row " + std::to_string(i) + " (" + Describe(roles[i]) + ")", roles[i]});
    return rows;
}

// Play ids of the map's campaign rows joined as "4, 9, 12", for the message about a missing
// template.
std::string CampaignRowsOn(int mapId) {
    std::string out;
    for (const LevelConfig& c : LevelModels::GetMapLevel(mapId)) out += (out.empty() ? "" : ", ") + std::to_string(c.PlayId);
    return out;
}

// The label is built when the point is collected, so the mesh tests need no access to the object
// itself.
struct LevelPoint {
    std::string Label;
    Vector3 Position;
};

class LevelPointsTest : public ContentFixture, public ::testing::WithParamInterface<int> {
protected:
    // Each step needs the one before it and fails fatally, so a test body runs only with a Mission
    // found and a mesh baked.
    void SetUp() override {
        ContentFixture::SetUp();
        _path = GameManager::LevelTemplatePath(GetParam());
        // Asked before loading so that a missing file is reported with the campaign rows that play
        // it, not as a load error.
        ASSERT_TRUE(engine::Resources::Exists(_path))
            << "campaign rows " << CampaignRowsOn(GetParam()) << " play map " << GetParam()
            << ", but there is no level template assets/Resources/" << _path << ".json";
        // Opened before the load and kept through the bake, so that either message can include the
        // engine's own error lines.
        content::LogCapture log;
        _root = engine::Resources::Load(_path);
        ASSERT_NE(_root, nullptr) << "assets/Resources/" << _path << ".json does not load:" << log.Joined();
        _mission = _root->GetComponentInChildren<Mission>(true);
        ASSERT_NE(_mission, nullptr) << _path << " holds no Mission";
        // Later calls to SamplePosition and CalculatePath work on this mesh; without it they would
        // say nothing about this level.
        ASSERT_TRUE(engine::NavMesh::Bake(_root)) << "the navigation mesh of " << _path << " cannot be baked:" << log.Joined();
    }

    std::string Label(const GameObject* go) const { return _path + ": " + content::ObjectPath(go); }

    // Active objects of the level with the tag, as the scene search finds them once it is copied.
    std::vector<GameObject*> Tagged(const std::string& tag) const {
        // Inactive objects are skipped, including those under an inactive parent, so a tagged but
        // switched-off point counts as missing.
        std::vector<GameObject*> out;
        for (GameObject* go : content::Tree(_root))
            if (go->ActiveInHierarchy() && go->CompareTag(tag)) out.push_back(go);
        return out;
    }

    // Empty slots and repeats do not count: a list of A, A, empty and B gives 2. Needs are
    // measured with this because two objects cannot share one point.
    static size_t Distinct(const std::vector<engine::Ref<Transform>>& list) {
        std::set<Transform*> s;
        for (auto& t : list)
            if (t) s.insert(t.Get());
        return s.size();
    }

    // Every point the match puts something on: the lists of Mission and the tutorial tags.
    std::vector<LevelPoint> SpawnPoints() const {
        std::vector<LevelPoint> out;
        // An object that is in several lists, or both in a list and tagged, is kept once under the
        // first role found. Lists come before tags, so a list name wins.
        std::set<const GameObject*> seen;
        // Null objects are ignored, so empty list slots need no handling by the mesh tests.
        auto add = [&](const GameObject* go, const std::string& role) {
            if (go && seen.insert(go).second) out.push_back({Label(go) + " (" + role + ")", go->transform()->Position()});
        };
        const std::pair<const char*, const std::vector<engine::Ref<Transform>>*> lists[] = {
            {"PointChooseList", &_mission->PointChooseList}, {"PointSpawnBabyList", &_mission->PointSpawnBabyList}, {"PointSpawnAdultList", &_mission->PointSpawnAdultList}, {"PointSpawnItemList", &_mission->PointSpawnItemList}, {"PointHideList", &_mission->PointHideList}};
        for (auto [name, list] : lists)
            for (size_t i = 0; i < list->size(); ++i)
                if (Transform* t = (*list)[i].Get()) add(t->gameObject(), std::string(name) + "[" + std::to_string(i) + "]");
        // Tags are built from the play id, so which ones to look for depends on the rows played on
        // this map. List entries above are taken even when inactive; tagged objects are not.
        for (const Row& row : RowsOn(GetParam())) {
            if (row.Config.IsTutorial)
                for (const char* prefix : {Tags::PointChoosePrefix, Tags::PointBabyPrefix, Tags::PointAdultPrefix, Tags::PointHidePrefix}) {
                    const std::string tag = Tags::WithPlayId(prefix, row.Config.PlayId);
                    for (GameObject* go : Tagged(tag)) add(go, "tag " + tag);
                }
            // Only the Collect row with this play id takes its items from tagged objects; other
            // Collect rows use PointSpawnItemList.
            if (row.Config.PlayId == PointTutorialPlayId && row.Config.LevelType == GameEnum::LevelType::Collect)
                for (GameObject* go : Tagged(Tags::PointTutorial)) add(go, std::string("tag ") + Tags::PointTutorial);
        }
        return out;
    }

    // What one row spawns on, as the match looks its points up; one message per shortfall.
    std::vector<std::string> Shortfalls(const Row& row) const {
        // Tutorial rows look up most points by tags carrying their play id, other rows use the
        // Mission lists. An empty result means the row has all it needs.
        const LevelConfig& c = row.Config;
        std::vector<std::string> out;
        // A negative need is raised to 0 first, since converted to size_t it would become huge and
        // always fail. Having 3 where 5 are needed adds "needs 5 ..., the map has 3"; a need of 0
        // adds nothing.
        auto need = [&](size_t have, int needed, const std::string& what) {
            if (have < static_cast<size_t>(std::max(needed, 0)))
                out.push_back("needs " + std::to_string(needed) + " " + what + ", the map has " + std::to_string(have));
        };
        auto tagged = [&](const char* prefix) { return Tagged(Tags::WithPlayId(prefix, c.PlayId)).size(); };
        const bool police = c.CharacterType == GameEnum::CharacterType::Police;

        if (c.IsTutorial) {
            const size_t wheels = tagged(Tags::PointChoosePrefix);
            // Checked apart from need because two wheels are as wrong as none.
            if (wheels != 1)
                out.push_back("needs exactly one object tagged \"" + Tags::WithPlayId(Tags::PointChoosePrefix, c.PlayId) +
                              "\" for the character wheel, the map has " + std::to_string(wheels));
            // The range is tested before the index is used, so a play id beyond the list counts as
            // a missing object. An empty slot in range counts the same.
            const bool tutObject = c.PlayId >= 0 && c.PlayId < static_cast<int>(_mission->TutObjectList.size()) &&
                                   _mission->TutObjectList[c.PlayId];
            if (!tutObject) out.push_back("needs Mission.TutObjectList[" + std::to_string(c.PlayId) + "], which is missing");
            need(tagged(Tags::PointHidePrefix), 1, "objects tagged \"" + Tags::WithPlayId(Tags::PointHidePrefix, c.PlayId) + "\" (hiding places)");
        } else {
            need(Distinct(_mission->PointChooseList), 1, "points in PointChooseList (character wheel)");
            // A hiding place is needed only when the row has hiding bots.
            need(Distinct(_mission->PointHideList), c.NumberBaby > 0 ? 1 : 0, "points in PointHideList");
        }

        // A Police tutorial is the exception to the tag rule: its thieves come from
        // PointSpawnBabyList. Such a row with NumberBaby 4 needs 4 distinct points there, however
        // many tagged objects exist.
        if (c.IsTutorial && !police)
            need(tagged(Tags::PointBabyPrefix), c.NumberBaby,
                 "objects tagged \"" + Tags::WithPlayId(Tags::PointBabyPrefix, c.PlayId) + "\" (hiding bots)");
        else
            need(Distinct(_mission->PointSpawnBabyList), c.NumberBaby, police ? "points in PointSpawnBabyList (thieves)" : "points in PointSpawnBabyList (hiding bots)");
        // A child played outside the tutorial starts on one of the hiding-bot points.
        if (!c.IsTutorial && c.CharacterType == GameEnum::CharacterType::Baby)
            need(Distinct(_mission->PointSpawnBabyList), 1, "points in PointSpawnBabyList (the player's start)");

        // Seekers have no such exception; every tutorial row takes them from tags.
        if (c.IsTutorial)
            need(tagged(Tags::PointAdultPrefix), c.NumberAdult,
                 "objects tagged \"" + Tags::WithPlayId(Tags::PointAdultPrefix, c.PlayId) + "\" (seekers)");
        else
            need(Distinct(_mission->PointSpawnAdultList), c.NumberAdult, "points in PointSpawnAdultList (seekers)");

        if (c.LevelType == GameEnum::LevelType::Collect) {
            // The play id alone decides here, not IsTutorial, so a tutorial row with another play
            // id still needs points in the item list.
            if (c.PlayId == PointTutorialPlayId)
                need(Tagged(Tags::PointTutorial).size(), c.MaxItem, std::string("objects tagged \"") + Tags::PointTutorial + "\" (items)");
            else
                need(Distinct(_mission->PointSpawnItemList), c.MaxItem, "points in PointSpawnItemList (items)");
        }
        return out;
    }

    std::string _path;
    // The loaded template itself, not a copy. The tests only read it, and the fixture does not
    // destroy it.
    GameObject* _root = nullptr;
    // Lies inside _root; set by SetUp before any test body uses it.
    Mission* _mission = nullptr;
};

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

TEST_P(LevelPointsTest, EveryRowFindsThePointsItSpawnsOn) {
    // One line per shortfall, naming every row that has it: one missing point fails many rows.
    std::map<std::string, std::vector<std::string>> rowsBy;
    for (const Row& row : RowsOn(GetParam()))
        for (const std::string& s : Shortfalls(row)) rowsBy[s].push_back(row.Label);
    std::vector<std::string> failures;
    // The map is ordered by shortfall text, so the report has the same order on every run.
    for (const auto& [shortfall, rows] : rowsBy) {
        std::string line = _path + " " + shortfall + "; " + std::to_string(rows.size()) + " rows:";
        for (const std::string& r : rows) line += "\n      " + r;
        failures.push_back(line);
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " shortfalls:" << Lines(failures);
}

// Room for the busiest rows with a spread of choice: nine hiders and the player, five seekers, five
// items and hiding places enough that nearby hiders do not all crowd into the same few.
TEST_P(LevelPointsTest, ListsHoldEnoughDistinctPoints) {
    // One list with the least number of distinct points it must hold.
    struct ListNeed {
        const char* Name;
        const std::vector<engine::Ref<Transform>>* List;
        size_t Minimum;
    };
    const ListNeed needs[] = {{"PointChooseList", &_mission->PointChooseList, 1},
                              {"PointSpawnBabyList", &_mission->PointSpawnBabyList, 10},
                              {"PointSpawnAdultList", &_mission->PointSpawnAdultList, 5},
                              {"PointSpawnItemList", &_mission->PointSpawnItemList, 5},
                              {"PointHideList", &_mission->PointHideList, 20}};
    for (const ListNeed& n : needs) {
        // Counts distinct points, so filling a list with repeats does not reach the minimum.
        EXPECT_GE(Distinct(*n.List), n.Minimum) << _path << ": Mission." << n.Name << " holds " << Distinct(*n.List)
                                                << " distinct points, wants at least " << n.Minimum;
        // Empty slots are reported one by one with their index, even when the list is long enough
        // without them.
        for (size_t i = 0; i < n.List->size(); ++i)
            EXPECT_TRUE((*n.List)[i]) << _path << ": Mission." << n.Name << "[" << i << "] is empty";
        // Compares distinct points with filled slots: A, A, empty, B has 2 distinct and 3 filled,
        // so it fails. Leaving empties out of both sides keeps this check apart from the one
        // above.
        EXPECT_EQ(Distinct(*n.List), static_cast<size_t>(std::count_if(n.List->begin(), n.List->end(), [](auto& t) { return bool(t); })))
            << _path << ": Mission." << n.Name << " names a point twice; spawning takes one point per object";
    }
}

TEST_P(LevelPointsTest, EveryPointAndPlacedAgentStandsOnTheNavMesh) {
    std::vector<LevelPoint> points = SpawnPoints();
    ASSERT_FALSE(points.empty()) << _path << " has no spawn points at all";
    // Agents already placed in the level must stand on the mesh as well. They are added only here;
    // the path test below covers spawn points alone.
    for (GameObject* go : content::Tree(_root))
        if (go->ActiveInHierarchy() && go->GetComponent<engine::NavMeshAgent>())
            points.push_back({Label(go) + " (agent)", go->transform()->Position()});

    std::vector<std::string> failures;
    for (const LevelPoint& p : points) {
        engine::NavMeshHit hit;
        // With no mesh inside the reach there is no hit to measure against, so the point is
        // reported and the offset checks are skipped.
        if (!engine::NavMesh::SamplePosition(p.Position, hit, SampleReach, engine::NavMesh::AllAreas)) {
            std::ostringstream s;
            s << p.Label << " at (" << p.Position.x << ", " << p.Position.y << ", " << p.Position.z << ") is not within "
              << SampleReach << " m of the mesh";
            failures.push_back(s.str());
            continue;
        }
        // Sideways offset and height are measured separately, because a point may float above the
        // floor far more than it may stand beside the walkable area.
        const float horizontal = std::hypot(hit.position.x - p.Position.x, hit.position.z - p.Position.z);
        const float above = p.Position.y - hit.position.y;
        if (horizontal > MaxHorizontalOffset || above > MaxHeightAboveMesh || above < -MaxDepthBelowMesh) {
            std::ostringstream s;
            // Two decimals are enough to see offsets of the size the limits allow.
            s.precision(2);
            s << std::fixed << p.Label << " at (" << p.Position.x << ", " << p.Position.y << ", " << p.Position.z
              << ") is off the mesh: nearest mesh point (" << hit.position.x << ", " << hit.position.y << ", "
              << hit.position.z << ")";
            failures.push_back(s.str());
        }
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << points.size() << " points off the navigation mesh:" << Lines(failures);
}

TEST_P(LevelPointsTest, EveryPairOfPointsIsConnectedByAPath) {
    const std::vector<LevelPoint> points = SpawnPoints();
    // With fewer than two points there would be no pair to try and the test would pass without
    // checking anything.
    ASSERT_GE(points.size(), 2u);
    // Groups of points joined by complete paths; more than one group is an island.
    std::vector<size_t> group(points.size());
    // Every point starts as its own group; an entry that holds its own index is the group's
    // representative.
    std::iota(group.begin(), group.end(), 0);
    // Follows the entries to the representative and shortens the chain on the way. With 0 pointing
    // to 1 and 1 to 2, find(0) makes 0 point straight to 2 and returns 2.
    auto find = [&](size_t i) {
        while (group[i] != i) i = group[i] = group[group[i]];
        return i;
    };
    std::vector<std::string> broken;
    // Counts every broken pair, while the list above keeps only the first 12 so the message stays
    // readable.
    size_t brokenCount = 0;
    // Each pair is tried once, from the earlier point to the later one: 50 points make 1225 path
    // queries.
    for (size_t a = 0; a < points.size(); ++a)
        for (size_t b = a + 1; b < points.size(); ++b) {
            engine::NavMeshPath path;
            // A call that succeeds can still yield a path that stops short of its goal, so the
            // status must be complete too.
            bool ok = engine::NavMesh::CalculatePath(points[a].Position, points[b].Position, path) &&
                      path.status == engine::NavMeshPathStatus::PathComplete;
            if (ok) {
                // Joins the two groups; when both points are already in one group this changes
                // nothing.
                group[find(a)] = find(b);
            } else if (++brokenCount <= 12) {
                broken.push_back(points[a].Label + "  ->  " + points[b].Label);
            }
        }
    // Grouped by representative through find, since an entry may still point to a member in the
    // middle of a chain.
    std::map<size_t, std::vector<std::string>> groups;
    for (size_t i = 0; i < points.size(); ++i) groups[find(i)].push_back(points[i].Label);
    std::string islands;
    // A single group can still have broken pairs, when two points reach each other only by way of
    // a third. The pair list then stands alone in the message.
    if (groups.size() > 1) {
        // The largest group is taken as the main area, and on a tie the first one. Only members of
        // the other groups are listed as cut off.
        auto main = std::max_element(groups.begin(), groups.end(),
                                     [](auto& x, auto& y) { return x.second.size() < y.second.size(); });
        for (auto& [g, members] : groups)
            if (g != main->first)
                for (const std::string& m : members) islands += "\n  cut off from the main area: " + m;
    }
    EXPECT_EQ(brokenCount, 0u) << _path << ": " << brokenCount << " of " << points.size() * (points.size() - 1) / 2
                               << " pairs of points have no complete path, for example:" << Lines(broken) << islands;
}

// The template path becomes the test name's suffix. Googletest accepts only letters, digits and
// underscores there and needs each name to be unique, so LevelTemplatePath must give a plain,
// distinct name for every id.
INSTANTIATE_TEST_SUITE_P(Maps, LevelPointsTest, ::testing::ValuesIn(MapIds()),
                         [](const auto& info) { return GameManager::LevelTemplatePath(info.param); });

}  // namespace
