#pragma once
#include <vector>

#include "data/SkinConfig.h"
#include "data/SkinData.h"

// The skin catalogue and the owned and equipped skins. Every change saves.
class SkinModels {
public:
    static const std::vector<SkinConfig>& DataList();
    static ::SkinData& GetData();

    static const SkinConfig* GetConfig(int id);
    // The skin's entry, or nullptr. Valid until the next change of the skin list.
    static SkinOwner* GetOwner(int id);
    static bool IsBuy(int id);
    // Owns and equips; the caller has taken the price.
    static void Buy(int id);
    // Counts one watched video; owned once the catalogue's count is reached. Does not equip.
    static void WatchAds(int id);
    // Does not check ownership.
    static void Equip(int id);
    // A random unowned skin other than `exceptId`, each equally likely, or nullptr.
    static const SkinConfig* GetSkinRandom(int exceptId);
    // The first unowned skin that needs exactly one video, or nullptr.
    static const SkinConfig* GetSkinWatchAds();
};
