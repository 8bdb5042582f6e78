/*
 * Keeps the stock of booster charges inside the shared record VexSave::VexConfig. UpdateBooster
 * finds or creates the entry through GetOwner, adjusts it and saves. A type with no entry yet
 * starts from its DataList row, so the first lookup of GPS gives 1 charge and the first of Magnet
 * gives 0.
 */
#include "data/BoosterModels.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/VexSave.h"

using Booster = GameEnum::BoosterType;

const std::vector<BoosterConfig>& BoosterModels::DataList() {
    static const std::vector<BoosterConfig> list{
        {Booster::Magnet, 0}, {Booster::Speed, 0}, {Booster::GPS, 1}, {Booster::Invisible, 0}};
    return list;
}

::BoosterData& BoosterModels::GetData() {
    auto& data = VexSave::VexConfig.BoosterData;
    if (!data) data.emplace();
    return *data;
}

const BoosterConfig* BoosterModels::GetBoosterConfig(GameEnum::BoosterType type) {
    for (const BoosterConfig& c : DataList())
        if (c.Type == type) return &c;
    return nullptr;
}

BoosterOwner* BoosterModels::GetOwner(GameEnum::BoosterType type) {
    auto& owners = GetData().Owners;
    auto it = std::find_if(owners.begin(), owners.end(), [type](const BoosterOwner& o) { return o.Type == type; });
    if (it != owners.end()) return &*it;
    const BoosterConfig* config = GetBoosterConfig(type);
    if (!config) return nullptr;
    owners.push_back(BoosterOwner{type, config->NumberFree});
    return &owners.back();
}

void BoosterModels::UpdateBooster(GameEnum::BoosterType type, int val) {
    BoosterOwner* owner = GetOwner(type);
    if (!owner) return;
    // The sum is taken in 64 bits so a large grant cannot overflow before the clamp. A stock of 2
    // with val -5 gives -3, which is stored as 0.
    int64_t sum = static_cast<int64_t>(owner->NumberFree) + val;
    owner->NumberFree = static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
    VexSave::SaveVexConfig();
}
