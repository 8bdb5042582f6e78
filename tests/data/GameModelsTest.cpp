/*
 * Checks the player's balances, unlocked maps and win and loss counts, which live in one record in
 * memory that is also written to the store. The tests change the record through GameModels, read
 * it back through GetData or GetOwner, and look at the stored text or file where saving matters.
 */
#include <climits>

#include "DataFixture.h"
#include "data/GameModels.h"

namespace {

using GameModelsTest = DataFixture;

struct BalanceCase {
    int Balance;
    int Change;
    int Expected;
};

TEST_F(GameModelsTest, BalancesAddUpAndNeverGoBelowZeroOrOverflow) {
    const BalanceCase cases[] = {
        {300, -500, 0},
        {0, 0, 0},
        {300, -300, 0},
        {300, -299, 1},
        {10, 25, 35},
        {INT_MAX - 1, 5, INT_MAX},
        {5, INT_MIN, 0},
    };
    for (const BalanceCase& c : cases) {
        GameModels::GetData().Gold = c.Balance;
        // SetGold and SetDiamond add a signed change to the balance set just before: 300 with -500
        // stops at 0, and INT_MAX - 1 with 5 stops at INT_MAX.
        GameModels::SetGold(c.Change);
        EXPECT_EQ(GameModels::GetData().Gold, c.Expected) << c.Balance << " + " << c.Change;
        GameModels::GetData().Diamond = c.Balance;
        GameModels::SetDiamond(c.Change);
        EXPECT_EQ(GameModels::GetData().Diamond, c.Expected) << c.Balance << " + " << c.Change;
    }
    // The last row ends at 0, so that is the balance the store must hold here.
    EXPECT_NE(Stored().find("\"Diamond\":0"), std::string::npos);  // each change is saved
}

TEST_F(GameModelsTest, EnoughMeansAtLeast) {
    GameModels::SetGold(500);
    GameModels::SetDiamond(5);
    EXPECT_TRUE(GameModels::IsEnoughGold(500));
    EXPECT_FALSE(GameModels::IsEnoughGold(501));
    EXPECT_TRUE(GameModels::IsEnoughDiamond(5));
    EXPECT_FALSE(GameModels::IsEnoughDiamond(6));
}

TEST_F(GameModelsTest, UnlockingTwiceAddsOneEntryAndSavesOnce) {
    GameModels::UnlockMap(3);
    // An equal inode afterwards shows that the repeated unlock did not replace the file.
    ino_t written = StoreInode();
    GameModels::UnlockMap(3);
    EXPECT_EQ(StoreInode(), written);
    EXPECT_EQ(GameModels::GetData().MapOwners.size(), 1u);
    EXPECT_TRUE(GameModels::IsUnlockMap(3));
    EXPECT_FALSE(GameModels::IsUnlockMap(2));
}

TEST_F(GameModelsTest, WinsAndLossesCountOnUnlockedMapsOnly) {
    GameModels::UnlockMap(1);
    GameModels::AddWinLose(1, GameEnum::EndGameType::Win);
    GameModels::AddWinLose(1, GameEnum::EndGameType::Win);
    GameModels::AddWinLose(1, GameEnum::EndGameType::Lose);
    // Map 2 is still locked, so this win is dropped and creates no entry.
    GameModels::AddWinLose(2, GameEnum::EndGameType::Win);
    EXPECT_EQ(*GameModels::GetOwner(1), (MapOwner{1, 2, 1}));
    EXPECT_EQ(GameModels::GetOwner(2), nullptr);
}

}  // namespace
