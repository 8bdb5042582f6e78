/*
 * Pins down the level tables and the rules for moving through them. One group of tests reads the
 * campaign and role tables by number, by map and at random; the other changes saved progress
 * through the two forms of PassLevel, one for the campaign and one for a single map. Progress
 * lives in the LevelData part of the saved config, which the tests set directly, reset or reload
 * from the store to reach a given state.
 */
#include <set>

#include "DataFixture.h"
#include "game/LevelModels.h"

using Character = GameEnum::CharacterType;
using Level = GameEnum::LevelType;

namespace {

using LevelModelsTest = DataFixture;

TEST_F(LevelModelsTest, CampaignHasFiftyFiveRowsNumberedInOrderOverFourMaps) {
    const auto& rows = LevelModels::DataList();
    ASSERT_EQ(rows.size(), 55u);
    int perMap[4] = {};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].PlayId, static_cast<int>(i));
        // These two checks stop the test at a bad map id, because the id is used below as an index
        // into an array of four.
        ASSERT_GE(rows[i].Id, 0);
        ASSERT_LE(rows[i].Id, 3);
        ++perMap[rows[i].Id];
        EXPECT_NE(rows[i].CharacterType, Character::None);
        // Only Collect levels have an item goal, and it is 5; other rules must leave it at 0.
        EXPECT_EQ(rows[i].MaxItem, rows[i].LevelType == Level::Collect ? 5 : 0) << i;
        EXPECT_EQ(rows[i].IsTutorial, i < 3) << i;
    }
    // The four counts add up to the 55 rows: 15 + 15 + 13 + 12.
    EXPECT_EQ(perMap[0], 15);
    EXPECT_EQ(perMap[1], 15);
    EXPECT_EQ(perMap[2], 13);
    EXPECT_EQ(perMap[3], 12);
}

TEST_F(LevelModelsTest, SampleRowsReadAsTheTableSays) {
    struct Row {
        int PlayId, Id;
        Level Type;
        Character Who;
        GameEnum::BoosterType Hint;
        GameEnum::CollectItemType Item;
        int Babies, Adults, Time;
    };
    using B = GameEnum::BoosterType;
    using I = GameEnum::CollectItemType;
    const Row rows[] = {
        {0, 0, Level::FindBaby, Character::Dad, B::None, I::Block, 2, 0, 100},
        {1, 0, Level::BabyHide, Character::Baby, B::None, I::Block, 2, 1, 35},
        {3, 0, Level::Collect, Character::Grimace, B::Magnet, I::GrimaceShake, 6, 3, 100},
        {5, 1, Level::BabyHide, Character::Baby, B::Invisible, I::Block, 6, 3, 45},
        {35, 0, Level::Collect, Character::Dad, B::None, I::Block, 6, 3, 100},
        {43, 3, Level::BabyHide, Character::Baby, B::None, I::Block, 9, 5, 100},
        {44, 2, Level::FindBaby, Character::Clown, B::None, I::Block, 9, 5, 45},
        {54, 0, Level::FindBaby, Character::Clown, B::None, I::Block, 9, 5, 100},
    };
    for (const Row& r : rows) {
        auto level = LevelModels::GetLevelByPlayId(r.PlayId);
        // Lookup returns an optional, so the test must stop here before reading through an empty
        // one.
        ASSERT_TRUE(level) << r.PlayId;
        EXPECT_EQ(level->Id, r.Id) << r.PlayId;
        EXPECT_EQ(level->LevelType, r.Type) << r.PlayId;
        EXPECT_EQ(level->CharacterType, r.Who) << r.PlayId;
        EXPECT_EQ(level->BoosterType, r.Hint) << r.PlayId;
        EXPECT_EQ(level->CollectItemType, r.Item) << r.PlayId;
        EXPECT_EQ(level->NumberBaby, r.Babies) << r.PlayId;
        EXPECT_EQ(level->NumberAdult, r.Adults) << r.PlayId;
        EXPECT_EQ(level->TimeLevel, r.Time) << r.PlayId;
    }
    // Valid numbers run from 0 to 54, so these are the first ones outside on either side.
    EXPECT_FALSE(LevelModels::GetLevelByPlayId(-1));
    EXPECT_FALSE(LevelModels::GetLevelByPlayId(55));
}

// A map's rows need not be neighbours in the campaign: the twelve rows of map 3 are spread between
// numbers 15 and 52. The order must still rise strictly, and an unknown map gives an empty list.
TEST_F(LevelModelsTest, MapLevelsAreThatMapsRowsInOrder) {
    auto rows = LevelModels::GetMapLevel(3);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows.front().PlayId, 15);
    EXPECT_EQ(rows.back().PlayId, 52);
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_LT(rows[i - 1].PlayId, rows[i].PlayId);
    EXPECT_TRUE(LevelModels::GetMapLevel(4).empty());
}

// Rows 0 to 4 are left out, which leaves 5 to 54, or 50 rows. With even draws, the chance that
// 5000 of them miss a given row is 0.98 to the power 5000, so a full set is practically certain.
TEST_F(LevelModelsTest, RandomReplayCoversRowsFiveToTheEndOnly) {
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) seen.insert(LevelModels::GetLevelRandom().PlayId);
    EXPECT_EQ(*seen.begin(), 5);
    EXPECT_EQ(*seen.rbegin(), 54);
    EXPECT_EQ(seen.size(), 50u);
}

TEST_F(LevelModelsTest, RoleTableGivesOnlyRowsOfTheChosenCharacter) {
    const auto& roles = LevelModels::DataRoleList();
    ASSERT_EQ(roles.size(), 28u);
    for (const LevelConfig& row : roles) {
        EXPECT_EQ(row.Id, 0);
        EXPECT_EQ(row.PlayId, 0);
        EXPECT_EQ(row.BoosterType, GameEnum::BoosterType::None);
        EXPECT_FALSE(row.IsTutorial);
    }
    struct RoleCase {
        Character Who;
        size_t Rows;
    };
    for (RoleCase c :
         {RoleCase{Character::Baby, 4}, {Character::Grimace, 2}, {Character::Thief, 2}, {Character::Police, 4}}) {
        // Collects distinct pairs over many draws. The count can equal the number of rows only if
        // a character's rows differ in rule or item kind and every one of them can be drawn.
        std::set<std::pair<int, int>> kinds;  // (rule, item kind)
        for (int i = 0; i < 400; ++i) {
            auto row = LevelModels::GetLevelByChooseYourRole(c.Who);
            ASSERT_TRUE(row);
            EXPECT_EQ(row->CharacterType, c.Who);
            kinds.insert({GameEnum::ToInt(row->LevelType), GameEnum::ToInt(row->CollectItemType)});
        }
        EXPECT_EQ(kinds.size(), c.Rows) << GameEnum::ToString(c.Who);
    }
    auto baby = LevelModels::DataRoleList()[0];
    EXPECT_EQ(baby.LevelType, Level::BabyHide);
    EXPECT_EQ(baby.TimeLevel, 45);
    EXPECT_EQ(LevelModels::DataRoleList()[1].TimeLevel, 90);
    EXPECT_FALSE(LevelModels::GetLevelByChooseYourRole(Character::None));
}

// PassLevel moves progress only when the level passed is the saved one: 9 passing 9 gives 10, but
// 9 passing 7 stays at 9, so a replay earns nothing. The value 55, one past the last row, means
// finished and does not grow.
TEST_F(LevelModelsTest, CampaignAdvancesOneStepPerFinishedLevelUpToTheEnd) {
    struct PassCase {
        int Saved, Passed, Expected;
    };
    const PassCase cases[] = {
        {0, 0, 1},
        {9, 7, 9},
        {9, 9, 10},
        {20, 0, 20},
        {54, 54, 55},
        {55, 55, 55},
        {55, 54, 55},
    };
    for (const PassCase& c : cases) {
        LevelModels::GetData().PlayId = c.Saved;
        LevelModels::PassLevel(c.Passed);
        EXPECT_EQ(LevelModels::GetData().PlayId, c.Expected) << c.Saved << " pass " << c.Passed;
    }
    // Relies on the last case above leaving progress at 55. At 54 the final level is still to be
    // played.
    EXPECT_TRUE(LevelModels::IsEndLevel());
    LevelModels::GetData().PlayId = 54;
    EXPECT_FALSE(LevelModels::IsEndLevel());
}

TEST_F(LevelModelsTest, PassingTheLastLevelIsSaved) {
    LevelModels::GetData().PlayId = 54;
    LevelModels::PassLevel(54);
    // The restart and reload make the checks below read the store and not the value left in
    // memory.
    Restart();
    VexSave::LoadVexConfig();
    EXPECT_EQ(LevelModels::GetData().PlayId, 55);
    EXPECT_TRUE(LevelModels::IsEndLevel());
}

// The level number here counts within the map, so the limit is the map's row count less one. Map 3
// has 12 rows: passing 4 gives 5, while 11 and 500 both give 11. A negative number gives 0, and so
// does map 4, which has no rows.
TEST_F(LevelModelsTest, PerMapProgressStaysWithinTheMapsRows) {
    struct MapCase {
        int MapId, PlayId, Expected;
    };
    const MapCase cases[] = {
        {3, 4, 5},
        {3, 10, 11},
        {3, 11, 11},
        {3, 500, 11},
        {0, 13, 14},
        {0, 14, 14},
        {2, -7, 0},
        {4, 2, 0},
    };
    for (const MapCase& c : cases) {
        VexSave::VexConfig.LevelData.reset();  // the first pass appends, later ones update
        LevelModels::PassLevel(c.MapId, c.PlayId);
        // The repeat takes the update path and must give the same result as the append, without
        // adding a second entry.
        LevelModels::PassLevel(c.MapId, c.PlayId);
        ASSERT_NE(LevelModels::GetOwner(c.MapId), nullptr);
        EXPECT_EQ(LevelModels::GetOwner(c.MapId)->PlayId, c.Expected) << c.MapId << "/" << c.PlayId;
        EXPECT_EQ(LevelModels::GetData().Owners.size(), 1u);
    }
    EXPECT_NE(Stored().find(R"("Owners":[{"MapId":4,"PlayId":0}])"), std::string::npos);
}

// An append is limited just like an update: 20 would lead to 21, but map 3 ends at 11. Other maps
// get no entry.
TEST_F(LevelModelsTest, FirstAppendIsAlsoKeptWithinTheMap) {
    LevelModels::PassLevel(3, 20);
    EXPECT_EQ(LevelModels::GetOwner(3)->PlayId, 11);
    EXPECT_EQ(LevelModels::GetOwner(1), nullptr);
}

}  // namespace
