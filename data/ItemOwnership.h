#pragma once
#include <algorithm>
#include <vector>

#include "data/VexSave.h"
#include "engine/core/Random.h"

// What skins and boxes share: owner entries per id, buying, videos towards an item and the
// random pick of an unowned one. Owner is SkinOwner or BoxOwner; Data holds EquipId and Owners.
template <typename Config, typename Owner, typename Data>
class ItemOwnership {
public:
    static const Config* FindConfig(const std::vector<Config>& list, int id) {
        auto it = std::find_if(list.begin(), list.end(), [id](const Config& c) { return c.Id == id; });
        return it == list.end() ? nullptr : &*it;
    }

    static Owner* FindOwner(Data& data, int id) {
        auto it = std::find_if(data.Owners.begin(), data.Owners.end(), [id](const Owner& o) { return o.Id == id; });
        return it == data.Owners.end() ? nullptr : &*it;
    }

    static bool IsBuy(Data& data, int id) {
        const Owner* owner = FindOwner(data, id);
        return owner && owner->IsClaim;
    }

    static void Buy(Data& data, int id) {
        if (Owner* owner = FindOwner(data, id))
            owner->IsClaim = true;  // videos already watched stay counted
        else
            data.Owners.push_back(Owner{id, 0, true});
        Equip(data, id);  // saves
    }

    static void WatchAds(Data& data, const std::vector<Config>& list, int id) {
        const Config* config = FindConfig(list, id);
        if (!config) return;  // not an item of the shop
        int needed = config->NumberWatchAds;
        if (Owner* owner = FindOwner(data, id)) {
            if (owner->NumberWatchAds < 1'000'000'000) ++owner->NumberWatchAds;
            if (owner->NumberWatchAds >= needed) owner->IsClaim = true;
        } else {
            data.Owners.push_back(Owner{id, 1, needed <= 1});
        }
        VexSave::SaveVexConfig();
    }

    static void Equip(Data& data, int id) {
        data.EquipId = id;
        VexSave::SaveVexConfig();
    }

    // A uniformly random row that is not owned and is not `exceptId`, or nullptr.
    template <typename Keep>
    static const Config* Random(const std::vector<Config>& list, Keep keep) {
        std::vector<const Config*> order;
        for (const Config& c : list) order.push_back(&c);
        for (size_t i = order.size(); i > 1; --i)
            std::swap(order[i - 1], order[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(i)))]);
        for (const Config* c : order)
            if (keep(*c)) return c;
        return nullptr;
    }
};
