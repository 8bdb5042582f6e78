#pragma once
#include <memory>
#include <string>

#include "engine/sdk/NetworkAd.h"
#include "framework/SingletonGame.h"

// Keeps one interstitial of the second ad network loaded as a reserve.
class InterBackfill : public SingletonGame<InterBackfill> {
public:
    bool IsOff = false;
    std::string AdUnitId;  // empty takes the one in the SDK settings

    void Start() override;
    void OnDestroy() override;
    void LoadAd();
    void ShowAd();
    void DestroyAd();
    void LogResponseInfo();

    bool HasAd() const { return static_cast<bool>(_interstitialAd); }

private:
    std::shared_ptr<engine::sdk::NetworkAd> _interstitialAd;
    void RegisterEvents(const std::shared_ptr<engine::sdk::NetworkAd>& ad);
};
