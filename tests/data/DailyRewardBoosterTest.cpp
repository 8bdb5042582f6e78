/*
 * Tests the models behind the daily calendar and the boosters, without any scene. Both suites
 * share one fixture, which gives each test an empty record and its own store. Calls go to the
 * static models, and results are read from memory, from the stored text, or from the store file's
 * inode when a test must show that nothing was written.
 */
#include "DataFixture.h"
#include "data/BoosterModels.h"
#include "data/DailyRewardModels.h"

using Booster = GameEnum::BoosterType;

namespace {

using DailyRewardModelsTest = DataFixture;
using BoosterModelsTest = DataFixture;

TEST_F(DailyRewardModelsTest, CalendarUnlocksUpToSevenDays) {
    EXPECT_FALSE(DailyRewardModels::IsCanClaim(1));
    for (int day = 1; day <= 6; ++day) {
        DailyRewardModels::NextDay();
        EXPECT_EQ(DailyRewardModels::GetData().DayIndex, day);
        EXPECT_FALSE(DailyRewardModels::IsEndDailyReward());
    }
    // Calls seven and eight: the seventh reaches day 7 and the eighth must leave it there.
    DailyRewardModels::NextDay();
    DailyRewardModels::NextDay();
    EXPECT_EQ(DailyRewardModels::GetData().DayIndex, 7);
    EXPECT_TRUE(DailyRewardModels::IsEndDailyReward());
    EXPECT_NE(Stored().find(R"("DayIndex":7)"), std::string::npos);
}

TEST_F(DailyRewardModelsTest, UnlockedDaysAreClaimableOnce) {
    DailyRewardModels::NextDay();
    DailyRewardModels::NextDay();
    EXPECT_TRUE(DailyRewardModels::IsCanClaim(1));
    EXPECT_TRUE(DailyRewardModels::IsCanClaim(2));
    EXPECT_FALSE(DailyRewardModels::IsCanClaim(3));
    // Day 2 is claimed before day 1, since the order is free. The repeated claim must not add a
    // second entry, and day 1 has none because entries appear only for claimed days.
    DailyRewardModels::Claim(2);
    DailyRewardModels::Claim(2);
    EXPECT_TRUE(DailyRewardModels::IsClaimed(2));
    EXPECT_FALSE(DailyRewardModels::IsCanClaim(2));
    EXPECT_TRUE(DailyRewardModels::IsCanClaim(1));
    EXPECT_EQ(DailyRewardModels::GetData().Owners, (std::vector<DailyRewardOwner>{{2, true}}));
}

TEST_F(DailyRewardModelsTest, TableRows) {
    ASSERT_EQ(DailyRewardModels::DataList().size(), 7u);
    EXPECT_EQ(DailyRewardModels::GetConfig(3)->Gold, 2000);
    EXPECT_EQ(DailyRewardModels::GetConfig(3)->Diamond, 0);
    EXPECT_EQ(DailyRewardModels::GetConfig(7)->Gold, 10000);
    EXPECT_EQ(DailyRewardModels::GetConfig(7)->Diamond, 5);
    // A day past the table gives a null pointer, so callers must check before reading a row.
    EXPECT_EQ(DailyRewardModels::GetConfig(8), nullptr);
}

TEST_F(BoosterModelsTest, LookingUpCreatesTheStartingStockWithoutSaving) {
    // Init comes before the inode is read, so anything it writes is not mistaken for a write by
    // the lookups.
    VexSave::Init();
    ino_t written = StoreInode();
    EXPECT_EQ(BoosterModels::GetOwner(Booster::GPS)->NumberFree, 1);
    EXPECT_EQ(BoosterModels::GetOwner(Booster::Magnet)->NumberFree, 0);
    // Each lookup added one entry, GPS with 1 free use and Magnet with 0. They exist in memory
    // only until the save below.
    EXPECT_EQ(BoosterModels::GetData().Owners.size(), 2u);
    EXPECT_EQ(StoreInode(), written);
    // None is no booster: the lookup returns null and adds no entry, as the saved text below
    // confirms.
    EXPECT_EQ(BoosterModels::GetOwner(Booster::None), nullptr);

    VexSave::SaveVexConfig();
    EXPECT_NE(
        Stored().find(R"("BoosterData":{"Owners":[{"Type":"GPS","NumberFree":1},{"Type":"Magnet","NumberFree":0}]})"),
        std::string::npos);
}

TEST_F(BoosterModelsTest, ChargesNeverGoBelowZero) {
    BoosterModels::UpdateBooster(Booster::Speed, -1);
    EXPECT_EQ(BoosterModels::GetOwner(Booster::Speed)->NumberFree, 0);
    // No explicit save was made, so UpdateBooster must have stored the change itself.
    EXPECT_NE(Stored().find(R"({"Type":"Speed","NumberFree":0})"), std::string::npos);
    BoosterModels::UpdateBooster(Booster::GPS, -1);
    // GPS starts at 1: the first call brings it to 0 and the second must stop there.
    BoosterModels::UpdateBooster(Booster::GPS, -1);
    EXPECT_EQ(BoosterModels::GetOwner(Booster::GPS)->NumberFree, 0);
    BoosterModels::UpdateBooster(Booster::Invisible, 3);
    EXPECT_EQ(BoosterModels::GetOwner(Booster::Invisible)->NumberFree, 3);
    BoosterModels::UpdateBooster(Booster::None, 3);
    // Speed, GPS and Invisible have entries; the update for None added nothing.
    EXPECT_EQ(BoosterModels::GetData().Owners.size(), 3u);
}

}  // namespace
