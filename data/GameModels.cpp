/*
 * Changes the profile part of the save record: the balances, the player's name and the match
 * counters per map. The setters edit the live VexSave::VexConfig and then call SaveVexConfig.
 * Matches count for unlocked maps only, so UnlockMap has to come before AddWinLose.
 */
#include "data/GameModels.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/VexSave.h"
#include "framework/StringUtils.h"

namespace {
// Spending more than is held empties the balance without an error: 100 with -150 gives -50, stored
// as 0. Ask IsEnoughGold or IsEnoughDiamond before spending.
int AddClamped(int balance, int value) {
    int64_t sum = static_cast<int64_t>(balance) + value;
    return static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
}
}  // namespace

::GameData& GameModels::GetData() {
    auto& data = VexSave::VexConfig.GameData;
    if (!data) data.emplace();
    return *data;
}

void GameModels::SetGold(int value) {
    GetData().Gold = AddClamped(GetData().Gold, value);
    VexSave::SaveVexConfig();
}

bool GameModels::IsEnoughGold(int gold) { return GetData().Gold >= gold; }

void GameModels::SetDiamond(int value) {
    GetData().Diamond = AddClamped(GetData().Diamond, value);
    VexSave::SaveVexConfig();
}

bool GameModels::IsEnoughDiamond(int value) { return GetData().Diamond >= value; }

void GameModels::SetName(const std::string& myName) {
    GetData().PlayerName = StringUtils::ToValidUtf8(myName);
    VexSave::SaveVexConfig();
}

MapOwner* GameModels::GetOwner(int id) {
    auto& owners = GetData().MapOwners;
    auto it = std::find_if(owners.begin(), owners.end(), [id](const MapOwner& o) { return o.Id == id; });
    return it == owners.end() ? nullptr : &*it;
}

void GameModels::UnlockMap(int id) {
    // Leaving here keeps the Win and Lose counters of a map that is already open.
    if (GetOwner(id)) return;
    GetData().MapOwners.push_back(MapOwner{id, 0, 0});
    VexSave::SaveVexConfig();
}

bool GameModels::IsUnlockMap(int id) { return GetOwner(id) != nullptr; }

void GameModels::AddWinLose(int id, GameEnum::EndGameType type) {
    MapOwner* owner = GetOwner(id);
    if (!owner) return;
    // Every result other than Lose counts as a win.
    int& counter = type == GameEnum::EndGameType::Lose ? owner->Lose : owner->Win;
    counter = AddClamped(counter, 1);
    VexSave::SaveVexConfig();
}
