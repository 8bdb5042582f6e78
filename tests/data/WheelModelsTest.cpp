/*
 * Checks the prize wheel: which sector a draw gives, what a spin or a milestone pays, and when the
 * next free spin is due. LayOutSectors chooses what the skin and box sectors offer, DrawPrize
 * picks a sector, and PaySpin counts the spin and hands the prize to the skin, box or game models.
 * All of them work on the record, so the fixture loads it before each test. Tests of random
 * results repeat the draw often enough that a missing sector is practically ruled out.
 */
#include <cmath>
#include <map>
#include <set>

#include "DataFixture.h"
#include "data/BoxModels.h"
#include "data/GameModels.h"
#include "data/SkinModels.h"
#include "data/WheelModels.h"
#include "framework/StringUtils.h"
#include "game/Constants.h"

using Item = GameEnum::ItemType;
using engine::PlayerPrefs;

namespace {

class WheelModelsTest : public DataFixture {
protected:
    // The base set-up comes first, since Init reads and writes the store that the base class
    // prepares.
    void SetUp() override {
        DataFixture::SetUp();
        VexSave::Init();
    }

    // The sector ids drawn at `r` over many draws.
    static std::set<int> DrawnAt(float r) {
        std::set<int> ids;
        // With eight equally likely sectors, the chance of missing a given one in 2000 draws is
        // (7/8)^2000, far too small to cause a false failure.
        for (int i = 0; i < 2000; ++i) ids.insert(WheelModels::DrawPrize(r).Id);
        return ids;
    }
};

// Upper limits belong to the lower range: up to 70 is gold, above that up to 85 is diamond, and
// above 85 any sector. Exactly 0 also falls to the "any sector" rule and not to gold.
TEST_F(WheelModelsTest, DrawThresholdsPickTheCandidateSectors) {
    const std::set<int> gold{1, 5, 7}, diamond{2, 3, 6}, all{0, 1, 2, 3, 4, 5, 6, 7};
    struct DrawCase {
        float R;
        const std::set<int>* Sectors;
    };
    const DrawCase cases[] = {
        {0.01f, &gold},
        {70.f, &gold},
        {70.01f, &diamond},
        {85.f, &diamond},
        {85.01f, &all},
        {100.f, &all},
        {0.f, &all},
    };
    for (const DrawCase& c : cases) EXPECT_EQ(DrawnAt(c.R), *c.Sectors) << "r = " << c.R;
}

TEST_F(WheelModelsTest, SectorFrequenciesMatchTheDrawRules) {
    constexpr int Draws = 400000;
    std::map<int, int> counts;
    for (int i = 0; i < Draws; ++i) ++counts[WheelModels::DrawPrize().Id];

    // A gold sector gets a third of the 70% gold range plus an eighth of the 15% open range, about
    // 0.252. A diamond sector gets 0.05 + 0.01875 = 0.06875 and the skin and box sectors 0.01875
    // each. Three, three and two of these add up to 1.
    const double goldP = 0.70 / 3 + 0.15 / 8, diamondP = 0.15 / 3 + 0.15 / 8, itemP = 0.15 / 8;
    const std::map<int, double> expected{{0, itemP}, {1, goldP}, {2, diamondP}, {3, diamondP}, {4, itemP}, {5, goldP}, {6, diamondP}, {7, goldP}};
    for (const auto& [id, p] : expected) {
        // Six standard deviations of a binomial share: a false alarm has odds of about 1 in 10^8.
        double tolerance = 6 * std::sqrt(p * (1 - p) / Draws);
        // counts[id] yields 0 for a sector that was never drawn, so such a sector fails the
        // comparison instead of being skipped.
        EXPECT_NEAR(static_cast<double>(counts[id]) / Draws, p, tolerance) << "sector " << id;
    }
}

TEST_F(WheelModelsTest, SkinSectorNeverOffersTheMilestoneSkinOrAnOwnedOne) {
    SkinModels::Buy(4);
    std::set<int> offered;
    for (int i = 0; i < 500; ++i) {
        WheelModels::LayOutSectors();
        // DataTemp holds the id of the skin on offer, chosen anew by each LayOutSectors call.
        offered.insert(WheelModels::GetConfig(0)->DataTemp);
    }
    EXPECT_EQ(offered.count(13), 0u);
    EXPECT_EQ(offered.count(4), 0u);
    EXPECT_EQ(offered.count(0), 0u);
    // Of the 16 skins, 0 is owned from the start, 4 was just bought and 13 is kept for the
    // milestone, which leaves 13 to offer.
    EXPECT_EQ(offered.size(), 13u);
}

TEST_F(WheelModelsTest, BoxSectorBecomesADiamondSectorWhenEveryBoxIsOwned) {
    for (int id = 0; id <= 5; ++id) BoxModels::Buy(id);
    WheelModels::LayOutSectors();
    const WheelConfig& box = *WheelModels::GetConfig(4);
    EXPECT_EQ(box.Type, Item::Diamond);
    EXPECT_EQ(box.Amount, 1);
    // 80 lies in the diamond range. Sector 4 now takes part in it, so the candidates are found by
    // their current type and not by a fixed list of ids.
    EXPECT_EQ(DrawnAt(80.f), (std::set<int>{2, 3, 4, 6}));

    int diamonds = GameModels::GetData().Diamond;
    EXPECT_EQ(WheelModels::PaySpin(4), (WheelPayout{Item::Diamond, 1}));
    EXPECT_EQ(GameModels::GetData().Diamond, diamonds + 1);
    // Box 5 was bought last and is still equipped: a sector turned into diamonds pays without
    // touching the boxes.
    EXPECT_EQ(BoxModels::GetData().EquipId, 5);
}

TEST_F(WheelModelsTest, PayingASpinCountsItAndPaysTheSector) {
    EXPECT_EQ(WheelModels::PaySpin(7), (WheelPayout{Item::Gold, 2000}));
    EXPECT_EQ(WheelModels::PaySpin(3), (WheelPayout{Item::Diamond, 5}));
    EXPECT_EQ(GameModels::GetData().Gold, 2000);
    EXPECT_EQ(GameModels::GetData().Diamond, 5);

    WheelModels::LayOutSectors();
    // Read before paying, because paying out the skin puts a new one in the sector and changes
    // DataTemp.
    int skin = WheelModels::GetConfig(0)->DataTemp;
    EXPECT_EQ(WheelModels::PaySpin(0), (WheelPayout{Item::Skin, skin}));
    EXPECT_TRUE(SkinModels::IsBuy(skin));
    EXPECT_EQ(SkinModels::GetData().EquipId, skin);
    EXPECT_FALSE(SkinModels::IsBuy(WheelModels::GetConfig(0)->DataTemp)) << "a new skin is offered";

    int box = WheelModels::GetConfig(4)->DataTemp;
    EXPECT_EQ(WheelModels::PaySpin(4), (WheelPayout{Item::Box, box}));
    EXPECT_EQ(BoxModels::GetData().EquipId, box);
    // Sectors 7, 3, 0 and 4 were paid, and each payment counted as one spin.
    EXPECT_EQ(WheelModels::GetData().NumberWheel, 4);
}

// The first milestone is refused after two spins and open after three. A claim adds its id to
// WheelRewardOwners, which is what makes a second claim fail.
TEST_F(WheelModelsTest, MilestonesPayOnceWhenEnoughSpinsAreDone) {
    for (int i = 0; i < 2; ++i) WheelModels::PaySpin(1);
    EXPECT_FALSE(WheelModels::IsRewardClaimable(0));
    EXPECT_FALSE(WheelModels::ClaimMilestone(0));
    WheelModels::PaySpin(1);
    EXPECT_TRUE(WheelModels::IsRewardClaimable(0));
    EXPECT_EQ(WheelModels::ClaimMilestone(0), (WheelPayout{Item::Skin, 13}));
    EXPECT_TRUE(SkinModels::IsBuy(13));
    EXPECT_EQ(SkinModels::GetData().EquipId, 13);
    EXPECT_FALSE(WheelModels::ClaimMilestone(0));

    for (int i = 0; i < 3; ++i) WheelModels::PaySpin(2);
    // Taken after the three extra spins, so the difference is the milestone's 5000 alone.
    int gold = GameModels::GetData().Gold;
    EXPECT_EQ(WheelModels::ClaimMilestone(1), (WheelPayout{Item::Gold, 5000}));
    EXPECT_EQ(GameModels::GetData().Gold, gold + 5000);
    EXPECT_EQ(WheelModels::GetData().WheelRewardOwners, (std::vector<int>{0, 1}));
}

TEST_F(WheelModelsTest, SkinMilestoneIsMarkedClaimedWithoutPayWhenTheSkinIsOwned) {
    EXPECT_FALSE(WheelModels::MarkOwnedMilestone(0));
    SkinModels::Buy(13);
    // Buying leaves skin 13 equipped, so another one is put on first. If marking the milestone
    // paid the skin again, the equipped id would go back to 13.
    SkinModels::Equip(2);
    EXPECT_TRUE(WheelModels::MarkOwnedMilestone(0));
    EXPECT_TRUE(WheelModels::IsClaimWheelReward(0));
    EXPECT_EQ(SkinModels::GetData().EquipId, 2);
    // Milestone 1 pays gold, which cannot be owned beforehand, so it is not marked and stays
    // claimable by spinning.
    EXPECT_FALSE(WheelModels::MarkOwnedMilestone(1));
}

TEST_F(WheelModelsTest, FreeSpinReturnsThirtyMinutesLaterAlsoAcrossRestarts) {
    ASSERT_TRUE(WheelModels::GetData().IsCanSpin);
    EXPECT_TRUE(WheelModels::TakeFreeSpin());
    EXPECT_FALSE(WheelModels::GetData().IsCanSpin);
    EXPECT_FALSE(WheelModels::TakeFreeSpin());
    // Taking the free spin starts a countdown of 1800 seconds. After 1000 of them, with a restart
    // in between, 800 are left.
    EXPECT_EQ(StringUtils::ConvertSecondTo_H_M_S(WheelModels::CheckFreeSpinCountdown()), "00:30:00");

    AdvanceSeconds(1000);
    Restart();
    VexSave::Init();
    EXPECT_EQ(WheelModels::CheckFreeSpinCountdown(), 800);
    EXPECT_FALSE(WheelModels::GetData().IsCanSpin);

    AdvanceSeconds(800);
    // This call does more than read the time: once the countdown is over it gives the spin back
    // and removes the stored key. The spin returns only when something calls it.
    EXPECT_EQ(WheelModels::CheckFreeSpinCountdown(), 0);
    EXPECT_TRUE(WheelModels::GetData().IsCanSpin);
    EXPECT_FALSE(PlayerPrefs::HasKey(Constants::SpinFreeTimeKey));
}

TEST_F(WheelModelsTest, NewDayGivesAFreeSpinAtOnceAndKeepsTheCountdown) {
    WheelModels::CheckDailyFreeSpin();  // first start of the day
    WheelModels::TakeFreeSpin();
    // A second check on the same day gives nothing, so the spin taken just before stays used.
    WheelModels::CheckDailyFreeSpin();
    EXPECT_FALSE(WheelModels::GetData().IsCanSpin);

    SetNow({2024, 3, 6, 0, 5, 0, 0});
    WheelModels::CheckDailyFreeSpin();
    EXPECT_TRUE(WheelModels::GetData().IsCanSpin);
    // The daily spin is granted beside the half-hour countdown and does not clear it.
    EXPECT_TRUE(PlayerPrefs::HasKey(Constants::SpinFreeTimeKey));

    // The old countdown has run out: taking the daily spin finds it over and gives one back.
    EXPECT_TRUE(WheelModels::TakeFreeSpin());
    EXPECT_TRUE(WheelModels::GetData().IsCanSpin);
    EXPECT_FALSE(PlayerPrefs::HasKey(Constants::SpinFreeTimeKey));
}

TEST_F(WheelModelsTest, TablesReadAsBuilt) {
    ASSERT_EQ(WheelModels::DataList().size(), 8u);
    EXPECT_EQ(WheelModels::GetConfig(5)->Amount, 1000);
    // The sector ids run from 0 to 7; an unknown id gives a null pointer, as does a reward type
    // that no milestone pays.
    EXPECT_EQ(WheelModels::GetConfig(8), nullptr);
    EXPECT_EQ(WheelModels::GetReward(Item::Diamond)->NumberSpin, 10);
    EXPECT_EQ(WheelModels::GetReward(Item::Box), nullptr);
    EXPECT_EQ(WheelModels::GetRewardById(0)->Data, 13);
}

}  // namespace
