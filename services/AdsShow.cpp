/*
 * Turns the configured policy into calls to AdsManager::ShowInter: callers report a break, and a
 * call that does not match Type does nothing. The alternating policy also remembers whose turn it
 * is, starting with Event, and sets a latch that ResetInterspersed releases.
 */
#include "services/AdsShow.h"

#include "engine/scene/ComponentRegistry.h"
#include "services/AdsCapping.h"
#include "services/AdsManager.h"

REGISTER_COMPONENT(AdsShow, [](auto& f) { f.Field("Type", &AdsShow::Type); });

void AdsShow::Start() {
    if (Type == AdsShowType::Interspersed) _typeInterspersed = AdsShowType::Event;
}

void AdsShow::ShowInterDirect() {
    if (Type == AdsShowType::Direct) AdsManager::Instance()->ShowInter();
}

void AdsShow::ShowInterEvent(bool isWatchAds) {
    if (Type == AdsShowType::Event && !isWatchAds) AdsManager::Instance()->ShowInter();
}

void AdsShow::ShowInterInterspersed(AdsShowType type, bool isWatchAds) {
    // Returning before the turn changes means a break refused by capping keeps its turn.
    if (Type != AdsShowType::Interspersed || _isShowInterspersed || !AdsCapping::IsCanShowInter) return;
    if (type == AdsShowType::Direct && _typeInterspersed == AdsShowType::Direct) {
        _typeInterspersed = AdsShowType::Event;
        AdsManager::Instance()->ShowInter();
        _isShowInterspersed = true;
    } else if (type == AdsShowType::Event && _typeInterspersed == AdsShowType::Event) {
        _typeInterspersed = AdsShowType::Direct;
        // A watched video still uses up the Event turn.
        if (!isWatchAds) AdsManager::Instance()->ShowInter();
    }
}

void AdsShow::ResetInterspersed() { _isShowInterspersed = false; }
