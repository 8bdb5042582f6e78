#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/sdk/AdViewPosition.h"
#include "engine/sdk/FullscreenAdEvents.h"
#include "engine/sdk/SdkEvent.h"
#include "engine/sdk/SdkTestControl.h"
#include "engine/sdk/ViewAdEvents.h"

namespace engine::sdk {

// Stand-in for an ad mediation SDK: rewarded videos, interstitials, a banner and a medium
// rectangle. Loads answer after the load delay and fill by the settings' fill rate; full-screen
// ads take the AdScreen for the ad length. Each format keeps its own ad per unit id, so a
// rewarded video and an interstitial never stand in for each other. Events come in the order real SDKs send them:
// loaded | load failed; displayed, revenue paid, (reward received), hidden | display failed.
class AdMediationSdk {
public:
    static void SetSdkKey(const std::string& key);
    static void InitializeSdk();
    static bool IsInitialized();
    static SdkEvent<>& OnSdkInitializedEvent();

    static FullscreenAdEvents& Rewarded();
    static FullscreenAdEvents& Interstitial();
    static ViewAdEvents& Banner();
    static ViewAdEvents& MRec();

    static void LoadRewardedAd(const std::string& adUnit);
    static bool IsRewardedAdReady(const std::string& adUnit);
    static void ShowRewardedAd(const std::string& adUnit, const std::string& placement = "");

    static void LoadInterstitial(const std::string& adUnit);
    static bool IsInterstitialReady(const std::string& adUnit);
    static void ShowInterstitial(const std::string& adUnit, const std::string& placement = "");

    static void CreateBanner(const std::string& adUnit, AdViewPosition position);
    static void SetBannerBackgroundColor(const std::string& adUnit, Color color);
    static void ShowBanner(const std::string& adUnit);
    static void HideBanner(const std::string& adUnit);
    static bool IsBannerShowing(const std::string& adUnit);

    static void CreateMRec(const std::string& adUnit, AdViewPosition position);
    static void ShowMRec(const std::string& adUnit);
    static void HideMRec(const std::string& adUnit);
    static bool IsMRecShowing(const std::string& adUnit);

    // Tests: scripting, and how many loads each ad unit was asked for.
    static SdkTestControl& ForTests();
    static int LoadRequestCount(const std::string& adUnit);
    static void Reset();
};

}  // namespace engine::sdk
