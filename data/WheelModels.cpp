/*
 * Runs the lucky wheel: it lays out sectors, draws a prize, pays it, and tracks spin milestones
 * and free spins. The sector table lives in memory and changes during a run, while the spin count,
 * claimed milestones and free-spin flag sit in the shared saved record. A spin goes from
 * DrawPrize, which only picks a sector, to PaySpin, which counts the spin, pays through the other
 * models and lays out the items again. Free spins come from a daily gift or from a countdown, and
 * both end in CanSpin(true).
 */
#include "data/WheelModels.h"

#include <algorithm>

#include "data/BoxModels.h"
#include "data/GameModels.h"
#include "data/SkinModels.h"
#include "data/VexSave.h"
#include "engine/core/Random.h"
#include "framework/TimerUtils.h"
#include "game/Constants.h"

using Item = GameEnum::ItemType;

namespace {
// Skin and box sectors leave DataTemp at -1, which marks them as not laid out. Their Amount of 1
// is paid only if they turn into diamond sectors.
std::vector<WheelConfig> BuildSectors() {
    return {{0, Item::Skin, 1}, {1, Item::Gold, 500}, {2, Item::Diamond, 1}, {3, Item::Diamond, 5}, {4, Item::Box, 1}, {5, Item::Gold, 1000}, {6, Item::Diamond, 3}, {7, Item::Gold, 2000}};
}
}  // namespace

std::vector<WheelConfig>& WheelModels::DataList() {
    static std::vector<WheelConfig> list = BuildSectors();
    return list;
}

// Replaces the elements of the shared list, so pointers and references from GetConfig or DrawPrize
// must not be kept across this call.
void WheelModels::RebuildDataList() { DataList() = BuildSectors(); }

// Fields are id, type, data and spins needed: skin 13 after 3 spins, 5000 gold after 6, 20
// diamonds after 10.
const std::vector<WheelReward>& WheelModels::RewardDataList() {
    static const std::vector<WheelReward> list{
        {0, Item::Skin, 13, 3}, {1, Item::Gold, 5000, 6}, {2, Item::Diamond, 20, 10}};
    return list;
}

::WheelData& WheelModels::GetData() {
    // Creates the sub-record on demand, so callers get a valid reference even before InitData has
    // run.
    auto& data = VexSave::VexConfig.WheelData;
    if (!data) data.emplace();
    return *data;
}

WheelConfig* WheelModels::GetConfig(int id) {
    auto& list = DataList();
    auto it = std::find_if(list.begin(), list.end(), [id](const WheelConfig& c) { return c.Id == id; });
    return it == list.end() ? nullptr : &*it;
}

void WheelModels::CanSpin(bool status) {
    GetData().IsCanSpin = status;
    VexSave::SaveVexConfig();
}

void WheelModels::AddNumberWheel() {
    // The cap stops the count long before an int would overflow; milestones compare with >=, so
    // they stay reached.
    if (GetData().NumberWheel < 2'000'000'000) ++GetData().NumberWheel;
    VexSave::SaveVexConfig();
}

const WheelReward* WheelModels::GetReward(GameEnum::ItemType type) {
    for (const WheelReward& r : RewardDataList())
        if (r.Type == type) return &r;
    return nullptr;
}

const WheelReward* WheelModels::GetRewardById(int id) {
    for (const WheelReward& r : RewardDataList())
        if (r.Id == id) return &r;
    return nullptr;
}

void WheelModels::ClaimWheelReward(int id) {
    // Keeps the claimed ids unique and skips a needless save.
    if (IsClaimWheelReward(id)) return;
    GetData().WheelRewardOwners.push_back(id);
    VexSave::SaveVexConfig();
}

bool WheelModels::IsClaimWheelReward(int id) {
    const auto& claimed = GetData().WheelRewardOwners;
    return std::find(claimed.begin(), claimed.end(), id) != claimed.end();
}

void WheelModels::LayOutSectors() {
    const WheelReward* milestoneSkin = GetReward(Item::Skin);
    // With the current table this is 13, the skin reserved for the milestone; -1 stands for no
    // skin milestone.
    int exceptId = milestoneSkin ? milestoneSkin->Data : -1;
    for (WheelConfig& sector : DataList()) {
        int offered = -1;
        if (sector.Type == Item::Skin) {
            if (const SkinConfig* skin = SkinModels::GetSkinRandom(exceptId)) offered = skin->Id;
        } else if (sector.Type == Item::Box) {
            if (const BoxConfig* box = BoxModels::GetBoxRandom()) offered = box->Id;
        } else {
            continue;
        }
        sector.DataTemp = offered;
        // The new type sends later layouts into the skip branch above, so the sector stays
        // converted until RebuildDataList.
        if (offered < 0) sector.Type = Item::Diamond;  // nothing left to offer: pays its Amount in diamonds
    }
}

const WheelConfig& WheelModels::DrawPrize() { return DrawPrize(engine::Random::Range(0.f, 100.f)); }

const WheelConfig& WheelModels::DrawPrize(float r) {
    const auto& list = DataList();
    std::vector<const WheelConfig*> candidates;
    auto collect = [&](auto keep) {
        for (const WheelConfig& c : list)
            if (keep(c)) candidates.push_back(&c);
    };
    // For example, 70 draws among gold sectors 1, 5 and 7, and 80 among the diamond sectors,
    // including converted ones. Exactly 0 and anything above 85 match neither range.
    if (r > 0 && r <= GoldThreshold)
        collect([](const WheelConfig& c) { return c.Type == Item::Gold; });
    else if (r > GoldThreshold && r <= DiamondThreshold)
        collect([](const WheelConfig& c) { return c.Type == Item::Diamond; });
    // Serves draws outside both ranges and also a range with no matching sector, so the pick below
    // has candidates.
    if (candidates.empty()) collect([](const WheelConfig&) { return true; });
    return *candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

WheelPayout WheelModels::PaySpin(int sectorId) {
    // The spin counts even when the id is unknown, which then pays 0 gold.
    AddNumberWheel();
    WheelConfig* sector = GetConfig(sectorId);
    if (!sector) return WheelPayout{Item::Gold, 0};
    bool isItem = sector->Type == Item::Skin || sector->Type == Item::Box;
    if (isItem && sector->DataTemp < 0) LayOutSectors();  // never laid out: choose the item now

    // Read after the layout above, which may have turned this sector into diamonds; the payout is
    // a copy, so the layout below cannot alter it.
    WheelPayout payout{sector->Type, sector->Amount};
    switch (sector->Type) {
        case Item::Diamond:
            GameModels::SetDiamond(sector->Amount);
            break;
        case Item::Gold:
            GameModels::SetGold(sector->Amount);
            break;
        case Item::Skin:
            SkinModels::Buy(sector->DataTemp);
            payout.Value = sector->DataTemp;
            break;
        case Item::Box:
            BoxModels::Buy(sector->DataTemp);
            payout.Value = sector->DataTemp;
            break;
    }
    if (isItem) LayOutSectors();  // offer another unowned item
    return payout;
}

bool WheelModels::IsRewardClaimable(int id) {
    const WheelReward* reward = GetRewardById(id);
    return reward && GetData().NumberWheel >= reward->NumberSpin && !IsClaimWheelReward(id);
}

std::optional<WheelPayout> WheelModels::ClaimMilestone(int id) {
    if (!IsRewardClaimable(id)) return std::nullopt;
    // Not null here, because IsRewardClaimable has already found the id.
    const WheelReward& reward = *GetRewardById(id);
    ClaimWheelReward(id);
    switch (reward.Type) {
        case Item::Diamond:
            GameModels::SetDiamond(reward.Data);
            break;
        case Item::Gold:
            GameModels::SetGold(reward.Data);
            break;
        case Item::Skin:
            SkinModels::Buy(reward.Data);
            break;
        case Item::Box:
            return std::nullopt;  // no box milestone exists; marked claimed, pays nothing
    }
    return WheelPayout{reward.Type, reward.Data};
}

bool WheelModels::MarkOwnedMilestone(int id) {
    const WheelReward* reward = GetRewardById(id);
    // The spin count plays no part here: owning the skin is enough to close its milestone.
    if (!reward || reward->Type != Item::Skin || IsClaimWheelReward(id) || !SkinModels::IsBuy(reward->Data))
        return false;
    ClaimWheelReward(id);
    return true;
}

void WheelModels::CheckDailyFreeSpin() {
    TimerUtils::DailyGift(Constants::DailyFreeWheelKey, [](const std::string&) { CanSpin(true); });
}

bool WheelModels::TakeFreeSpin() {
    if (!GetData().IsCanSpin) return false;
    // Must come before the countdown check, which may itself grant a new free spin that this call
    // would otherwise erase.
    CanSpin(false);
    CheckFreeSpinCountdown();
    return true;
}

int WheelModels::CheckFreeSpinCountdown() {
    int left = 0;
    bool ended = false;
    // The callbacks fill the two locals, which are read straight afterwards. If neither callback
    // runs, left stays 0 and the countdown counts as over.
    TimerUtils::CountDownTime(
        Constants::SpinFreeTimeKey, Constants::TimeSpinFreeKey,
        [&](const std::string&, int seconds) { left = seconds; }, [&](const std::string&) { ended = true; });
    if (left <= 0 || ended) {
        EndFreeSpinCountdown();
        return 0;
    }
    return left;
}

void WheelModels::EndFreeSpinCountdown() {
    CanSpin(true);
    TimerUtils::DeleteCountDown(Constants::SpinFreeTimeKey);
}
