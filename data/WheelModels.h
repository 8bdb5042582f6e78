#pragma once
#include <optional>
#include <vector>

#include "data/WheelConfig.h"
#include "data/WheelData.h"
#include "data/WheelPayout.h"
#include "data/WheelReward.h"

// The lucky wheel: prize sectors, spin milestones and free-spin timing. Every change saves.
class WheelModels {
public:
    static constexpr float GoldThreshold = 70.f;     // draws in (0, 70] pick a gold sector
    static constexpr float DiamondThreshold = 85.f;  // draws in (70, 85] a diamond sector, others any

    // The sectors in slot order. Offered items and diamond conversions live here, not in the save.
    static std::vector<WheelConfig>& DataList();
    static const std::vector<WheelReward>& RewardDataList();
    static ::WheelData& GetData();

    static WheelConfig* GetConfig(int id);
    static void CanSpin(bool status);
    static void AddNumberWheel();
    static const WheelReward* GetReward(GameEnum::ItemType type);
    static const WheelReward* GetRewardById(int id);
    static void ClaimWheelReward(int id);
    static bool IsClaimWheelReward(int id);

    // Chooses the skin (never the milestone skin) and the box the wheel offers; a sector with
    // nothing left to offer becomes a diamond sector for the rest of the run.
    static void LayOutSectors();
    // One prize draw with r uniform in [0, 100].
    static const WheelConfig& DrawPrize();
    static const WheelConfig& DrawPrize(float r);
    // Counts the spin and pays the stopped sector (currencies through GameModels, items owned and
    // equipped); after an item prize the wheel is laid out again.
    static WheelPayout PaySpin(int sectorId);

    static bool IsRewardClaimable(int id);
    // Claims and pays a claimable milestone; empty when it is not claimable.
    static std::optional<WheelPayout> ClaimMilestone(int id);
    // Marks the skin milestone claimed, without paying, when its skin is already owned; true if so.
    static bool MarkOwnedMilestone(int id);

    // Once per calendar day (and at the very first start): a free spin becomes available.
    static void CheckDailyFreeSpin();
    // Takes the free spin if one is available; then checks the countdown, which starts it.
    static bool TakeFreeSpin();
    // Seconds left until the next free spin; when the countdown is over (0 or less) the free spin
    // becomes available and the countdown is cleared.
    static int CheckFreeSpinCountdown();
    // The shown countdown reached 0.
    static void EndFreeSpinCountdown();

    // The sector table as built (offers and conversions undone), as in a new run.
    static void RebuildDataList();
};
