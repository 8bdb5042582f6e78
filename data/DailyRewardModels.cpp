/*
 * Holds the reward table and the player's progress through it. NextDay raises DayIndex, which
 * opens days for claiming; Claim adds an entry to Owners; IsCanClaim combines the two. Claim
 * neither checks DayIndex nor pays the reward, so IsCanClaim has to be asked first.
 */
#include "data/DailyRewardModels.h"

#include <algorithm>

#include "data/VexSave.h"

const std::vector<DailyRewardConfig>& DailyRewardModels::DataList() {
    static const std::vector<DailyRewardConfig> list{{1, 500, 0}, {2, 1000, 0}, {3, 2000, 0}, {4, 3000, 0}, {5, 4000, 0}, {6, 9000, 0}, {7, 10000, 5}};
    return list;
}

::DailyRewardData& DailyRewardModels::GetData() {
    auto& data = VexSave::VexConfig.DailyRewardData;
    if (!data) data.emplace();
    return *data;
}

const DailyRewardConfig* DailyRewardModels::GetConfig(int day) {
    for (const DailyRewardConfig& c : DataList())
        if (c.Day == day) return &c;
    return nullptr;
}

void DailyRewardModels::NextDay() {
    int days = static_cast<int>(DataList().size());
    int& dayIndex = GetData().DayIndex;
    // An index of 6 becomes 7 and 7 stays 7; a larger one read from a save is pulled back to 7.
    dayIndex = dayIndex >= days ? days : dayIndex + 1;
    VexSave::SaveVexConfig();
}

void DailyRewardModels::Claim(int day) {
    if (IsClaimed(day)) return;  // one entry per day, so a day never pays twice
    GetData().Owners.push_back(DailyRewardOwner{day, true});
    VexSave::SaveVexConfig();
}

bool DailyRewardModels::IsClaimed(int day) {
    const auto& owners = GetData().Owners;
    return std::any_of(owners.begin(), owners.end(),
                       [day](const DailyRewardOwner& o) { return o.Day == day && o.IsClaim; });
}

bool DailyRewardModels::IsCanClaim(int day) { return GetData().DayIndex >= day && !IsClaimed(day); }

// True from DayIndex 7 on, so as soon as the last day is unlocked, claimed or not.
bool DailyRewardModels::IsEndDailyReward() { return GetData().DayIndex > static_cast<int>(DataList().size()) - 1; }
