/*
 * Binds the shared ItemOwnership logic to the skin catalogue and to the SkinData part of the save
 * record. Each change goes through GetData, which creates the sub-record when it is absent, and
 * ItemOwnership does the saving. Prices are not charged here.
 */
#include "data/SkinModels.h"

#include "data/ItemOwnership.h"

namespace {
using Skins = ItemOwnership<SkinConfig, SkinOwner, SkinData>;

std::vector<SkinConfig> BuildCatalogue() {
    // Skin 0 is free and needs no videos; skins 1 to 15 take 2 videos or 5 diamonds.
    std::vector<SkinConfig> list{{0, 0, 0}};
    for (int id = 1; id <= 15; ++id) list.push_back({id, 2, 5});
    return list;
}
}  // namespace

const std::vector<SkinConfig>& SkinModels::DataList() {
    static const std::vector<SkinConfig> list = BuildCatalogue();
    return list;
}

::SkinData& SkinModels::GetData() {
    auto& data = VexSave::VexConfig.SkinData;
    if (!data) data.emplace();
    return *data;
}

const SkinConfig* SkinModels::GetConfig(int id) { return Skins::FindConfig(DataList(), id); }
SkinOwner* SkinModels::GetOwner(int id) { return Skins::FindOwner(GetData(), id); }
bool SkinModels::IsBuy(int id) { return Skins::IsBuy(GetData(), id); }
void SkinModels::Buy(int id) { Skins::Buy(GetData(), id); }
void SkinModels::WatchAds(int id) { Skins::WatchAds(GetData(), DataList(), id); }
void SkinModels::Equip(int id) { Skins::Equip(GetData(), id); }

const SkinConfig* SkinModels::GetSkinRandom(int exceptId) {
    // The filter runs after the shuffle, so leaving rows out does not favour any of the rest.
    return Skins::Random(DataList(), [exceptId](const SkinConfig& c) { return c.Id != exceptId && !IsBuy(c.Id); });
}

const SkinConfig* SkinModels::GetSkinWatchAds() {
    for (const SkinConfig& c : DataList())
        if (c.NumberWatchAds == 1 && !IsBuy(c.Id)) return &c;
    return nullptr;
}
