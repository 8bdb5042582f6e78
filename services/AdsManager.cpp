#include "services/AdsManager.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(AdsManager, [](auto& f) {
    f.Field("IsOff", &AdsManager::IsOff);
    f.Field("AdRewardId", &AdsManager::AdRewardId);
    f.Field("AdInterId", &AdsManager::AdInterId);
    f.Field("AdBannerId", &AdsManager::AdBannerId);
    f.Field("AdMRecId", &AdsManager::AdMRecId);
});

// TODO(impl) the facade over the ad mediation stand-in.
void AdsManager::ShowRewardVideo(int, std::function<void(int)>) {}
void AdsManager::ShowInter() {}
bool AdsManager::IsVideoAvailable() { return false; }
bool AdsManager::IsInterAvailable() { return false; }
