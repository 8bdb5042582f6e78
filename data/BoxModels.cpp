/*
 * Binds the shared ItemOwnership logic to the box catalogue and to the BoxData part of the save
 * record. Each change goes through GetData, which creates the sub-record when it is absent, and
 * ItemOwnership does the saving.
 */
#include "data/BoxModels.h"

#include "data/ItemOwnership.h"

namespace {
using Boxes = ItemOwnership<BoxConfig, BoxOwner, BoxData>;

std::vector<BoxConfig> BuildCatalogue() {
    // Box 0 needs no videos, so a single WatchAds call already claims it; boxes 1 to 5 need 2.
    std::vector<BoxConfig> list{{0, 0, 2000}};
    for (int id = 1; id <= 5; ++id) list.push_back({id, 2, 2000});
    return list;
}
}  // namespace

const std::vector<BoxConfig>& BoxModels::DataList() {
    static const std::vector<BoxConfig> list = BuildCatalogue();
    return list;
}

::BoxData& BoxModels::GetData() {
    auto& data = VexSave::VexConfig.BoxData;
    if (!data) data.emplace();
    return *data;
}

const BoxConfig* BoxModels::GetConfig(int id) { return Boxes::FindConfig(DataList(), id); }
BoxOwner* BoxModels::GetOwner(int id) { return Boxes::FindOwner(GetData(), id); }
bool BoxModels::IsBuy(int id) { return Boxes::IsBuy(GetData(), id); }
void BoxModels::Buy(int id) { Boxes::Buy(GetData(), id); }
void BoxModels::WatchAds(int id) { Boxes::WatchAds(GetData(), DataList(), id); }
void BoxModels::Equip(int id) { Boxes::Equip(GetData(), id); }

const BoxConfig* BoxModels::GetBoxRandom() {
    return Boxes::Random(DataList(), [](const BoxConfig& c) { return !IsBuy(c.Id); });
}
