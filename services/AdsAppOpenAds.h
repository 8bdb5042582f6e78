#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Routine.h"
#include "engine/sdk/AppState.h"
#include "engine/sdk/NetworkAd.h"
#include "framework/SingletonGame.h"
#include "services/OpenAdsStatus.h"
#include "services/SdkSubscriptions.h"

// App-open ads of the second network: at launch from a given launch count on, and on return
// from the background, never over another full-screen ad and not again within CappingTime.
class AdsAppOpenAds : public SingletonGame<AdsAppOpenAds> {
public:
    static constexpr const char* SessionKey = "open_session";
    static constexpr double ExpirySeconds = 4 * 3600;
    static constexpr float MediationGraceSeconds = 1.7f;
    static constexpr float ForegroundWaitSeconds = 1.5f;

    bool IsOff = false;
    int SessionActive = 2;
    int CappingTime = 60;
    std::string AdUnitId;  // empty takes the one in the SDK settings

    bool isShowingAd = false;
    std::function<void(OpenAdsStatus)> OpenAdsShowCallback;

    void Start() override;
    void OnDestroy() override;

    bool IsCanOpen() const;
    bool IsAdAvailable() const;
    void ShowAdIfAvailable();
    void RequestAndShowStartGame();
    void LoadOpenAds();
    void NextSession();
    // The part of the application-state event that runs on the main thread.
    void OnAppStateChanged(engine::sdk::AppState state);

    bool IsMediationShow() const { return _isMediationShow; }
    bool IsCapping() const { return _isCapping; }
    bool HasAd() const { return static_cast<bool>(_ad); }

private:
    std::shared_ptr<engine::sdk::NetworkAd> _ad;
    bool _isMediationShow = false;
    bool _isCapping = false;
    engine::DateTime _expireTime;
    int _showSubscription = 0;
    SdkSubscriptions _appState;

    void Load(bool showWhenLoaded);
    void OnAdLoaded(std::shared_ptr<engine::sdk::NetworkAd> ad, bool showWhenLoaded);
    void RegisterEvents(const std::shared_ptr<engine::sdk::NetworkAd>& ad);
    void DropAd(const std::shared_ptr<engine::sdk::NetworkAd>& ad);
    engine::Routine MediationShowRoutine();
    engine::Routine ShowAfterForegroundRoutine();
    engine::Routine CappingRoutine();
};
