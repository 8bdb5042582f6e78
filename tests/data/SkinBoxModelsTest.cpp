/*
 * Checks the skin and box catalogues and the ways to own an item: buying it or watching enough
 * videos. Both models keep a list of owner entries and one equipped id, and the tests follow how
 * Buy, WatchAds and Equip change these two separately. The random pickers are then tested against
 * ownership, from many candidates down to none.
 */
#include <map>

#include "DataFixture.h"
#include "data/BoxModels.h"
#include "data/SkinModels.h"

namespace {

using SkinBoxModelsTest = DataFixture;

TEST_F(SkinBoxModelsTest, CataloguesMatchTheShop) {
    ASSERT_EQ(SkinModels::DataList().size(), 16u);
    EXPECT_EQ(SkinModels::GetConfig(0)->Diamond, 0);
    EXPECT_EQ(SkinModels::GetConfig(15)->NumberWatchAds, 2);
    EXPECT_EQ(SkinModels::GetConfig(15)->Diamond, 5);
    // Ids run from 0 to 15, and an id outside the catalogue gives null, so callers must check
    // before reading.
    EXPECT_EQ(SkinModels::GetConfig(16), nullptr);
    ASSERT_EQ(BoxModels::DataList().size(), 6u);
    EXPECT_EQ(BoxModels::GetConfig(0)->Gold, 2000);
    EXPECT_EQ(BoxModels::GetConfig(5)->NumberWatchAds, 2);
    EXPECT_EQ(BoxModels::GetConfig(-1), nullptr);
}

TEST_F(SkinBoxModelsTest, SecondVideoOwnsTheSkinWithoutEquippingIt) {
    SkinModels::Buy(0);
    SkinModels::WatchAds(7);
    // The fields are the id, the videos watched and whether the item is owned. An entry appears
    // with the first video, so having an entry does not mean owning the skin; IsBuy does.
    EXPECT_EQ(*SkinModels::GetOwner(7), (SkinOwner{7, 1, false}));
    EXPECT_FALSE(SkinModels::IsBuy(7));
    SkinModels::WatchAds(7);
    EXPECT_EQ(*SkinModels::GetOwner(7), (SkinOwner{7, 2, true}));
    EXPECT_TRUE(SkinModels::IsBuy(7));
    EXPECT_EQ(SkinModels::GetData().EquipId, 0);
    SkinModels::WatchAds(7);  // still counted, still owned
    EXPECT_EQ(*SkinModels::GetOwner(7), (SkinOwner{7, 3, true}));
    EXPECT_NE(Stored().find(R"({"Id":7,"NumberWatchAds":3,"IsClaim":true})"), std::string::npos);
}

TEST_F(SkinBoxModelsTest, BuyingAfterOneVideoKeepsOneEntryAndEquips) {
    SkinModels::WatchAds(7);
    SkinModels::Buy(7);
    // Buying claims the entry made by the video and keeps its count of 1. Unlike the second video,
    // it also equips the skin.
    EXPECT_EQ(SkinModels::GetData().Owners, (std::vector<SkinOwner>{{7, 1, true}}));
    EXPECT_EQ(SkinModels::GetData().EquipId, 7);
    SkinModels::Buy(7);
    EXPECT_EQ(SkinModels::GetData().Owners.size(), 1u);
}

TEST_F(SkinBoxModelsTest, BoxesFollowTheSameRules) {
    BoxModels::WatchAds(2);
    BoxModels::WatchAds(2);
    EXPECT_TRUE(BoxModels::IsBuy(2));
    EXPECT_EQ(BoxModels::GetData().EquipId, 0);
    BoxModels::Buy(4);
    EXPECT_EQ(BoxModels::GetData().EquipId, 4);
    EXPECT_EQ(*BoxModels::GetOwner(4), (BoxOwner{4, 0, true}));
}

// Equip stores the id as given, so a caller that cares about ownership must check IsBuy first.
TEST_F(SkinBoxModelsTest, EquipDoesNotCheckOwnership) {
    SkinModels::Equip(3);
    BoxModels::Equip(3);
    EXPECT_EQ(SkinModels::GetData().EquipId, 3);
    EXPECT_EQ(BoxModels::GetData().EquipId, 3);
    EXPECT_FALSE(SkinModels::IsBuy(3));
}

TEST_F(SkinBoxModelsTest, NoRandomSkinWhenOnlyTheExceptedOneIsLeft) {
    for (const SkinConfig& skin : SkinModels::DataList())
        if (skin.Id != 13) SkinModels::Buy(skin.Id);
    EXPECT_EQ(SkinModels::GetSkinRandom(13), nullptr);
    // No skin has the id -1, so nothing is excepted and the one unowned skin, 13, must come back.
    EXPECT_EQ(SkinModels::GetSkinRandom(-1)->Id, 13);
}

// Skin 13 is both owned and excepted but counts once, so 16 - 2 leaves 14 candidates and 28000 /
// 14 = 2000 draws for each.
TEST_F(SkinBoxModelsTest, RandomSkinIsUniformOverTheUnownedOthers) {
    SkinModels::Buy(0);
    SkinModels::Buy(13);
    constexpr int Draws = 28000;  // 14 candidates, 2000 expected each
    std::map<int, int> counts;
    for (int i = 0; i < Draws; ++i) ++counts[SkinModels::GetSkinRandom(13)->Id];
    EXPECT_EQ(counts.size(), 14u);
    EXPECT_EQ(counts.count(0) + counts.count(13), 0u);
    // sigma = sqrt(28000 * 1/14 * 13/14) ~ 43; 6 sigma ~ 260
    for (const auto& [id, count] : counts) EXPECT_NEAR(count, 2000, 260) << id;
}

TEST_F(SkinBoxModelsTest, NoRandomBoxWhenAllAreOwned) {
    for (int id = 0; id <= 4; ++id) BoxModels::Buy(id);
    // With five of the six boxes owned, the draw has one possible result; once that is bought too,
    // it gives null.
    EXPECT_EQ(BoxModels::GetBoxRandom()->Id, 5);
    BoxModels::Buy(5);
    EXPECT_EQ(BoxModels::GetBoxRandom(), nullptr);
}

TEST_F(SkinBoxModelsTest, NoSkinNeedsExactlyOneVideo) { EXPECT_EQ(SkinModels::GetSkinWatchAds(), nullptr); }

}  // namespace
