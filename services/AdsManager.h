#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/sdk/AdErrorInfo.h"
#include "engine/sdk/AdInfo.h"
#include "engine/sdk/SdkEvent.h"
#include "framework/SingletonGame.h"
#include "game/GameAction.h"
#include "services/MainThreadRelay.h"
#include "services/SdkSubscriptions.h"

// The one door to advertising: screens ask for a rewarded video (with a reward id and a
// callback) or for a break interstitial; everything else is start-up, retries and reporting.
class AdsManager : public SingletonGame<AdsManager> {
public:
    static constexpr float RewardRetrySeconds = 6.f;
    static constexpr float InterRetrySeconds = 5.f;
    static constexpr float InterCheckSeconds = 8.f;

    bool IsOff = false;
    // Ad unit ids; empty ones are taken from the SDK settings.
    std::string AdRewardId;
    std::string AdInterId;
    std::string AdBannerId;
    std::string AdMRecId;  // empty (also in the settings) switches the medium rectangle off

    std::function<void(int)> RewardCallback;
    std::function<void(int)> RewardFailedCallback;
    GameAction<bool> AdsShowCallback;
    GameAction<bool> AdsInterShowCallback;

    void OnEnable() override;
    void OnDestroy() override;

    void ShowRewardVideo(int id, std::function<void(int)> success);
    void ShowInterReward(int id, std::function<void(int)> success);
    void ShowInter();
    void ShowInterNoCapping();
    void ShowInterOpenAds(bool isStart);
    bool IsVideoAvailable();
    bool IsInterAvailable();

    void ShowBanner();
    void DestroyBanner();
    void ShowMRect();
    void HideMRect();

    void InitVideoAds();
    void InitInter();
    void InitBanner();
    void InitializeMRecAds();
    void InitAdRevenue();
    void CheckLoadReward();
    void CheckLoadInters();

    int CurrentRewardId() const { return _id; }
    bool IsInterReward() const { return _isInterReward; }
    bool IsAdsShowing() const { return _isAdsShowing; }

private:
    int _id = 0;
    bool _isInterReward = false;
    bool _isAdsShowing = false;
    SdkSubscriptions _initSubscriptions;
    SdkSubscriptions _adSubscriptions;

    void FillIdsFromSettings();
    void OnSdkInitialized();
    engine::Routine CheckLoadIntersRoutine();
    void OnAdRevenuePaid(const engine::sdk::AdInfo& info);
    void PayReward();
    static bool IsRemoveAds();
    static void SendAttribution(const std::string& name);

    // Handlers run on the main thread and only while this manager lives.
    template <typename... Args, typename Handler>
    void Subscribe(SdkSubscriptions& list, engine::sdk::SdkEvent<Args...>& event, Handler handler) {
        list.Add(event, MainThreadRelay::For(this, std::move(handler)));
    }
};
