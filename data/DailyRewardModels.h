#pragma once
#include <vector>

#include "data/DailyRewardConfig.h"
#include "data/DailyRewardData.h"

// The seven-day reward calendar. Every change saves.
class DailyRewardModels {
public:
    static const std::vector<DailyRewardConfig>& DataList();
    static ::DailyRewardData& GetData();

    static const DailyRewardConfig* GetConfig(int day);
    // Unlocks one more day, up to the last.
    static void NextDay();
    // Records the day as claimed; a day already claimed is not recorded twice.
    static void Claim(int day);
    static bool IsClaimed(int day);
    static bool IsCanClaim(int day);
    static bool IsEndDailyReward();
};
