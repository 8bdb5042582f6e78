/*
 * Runs the mediated rewarded videos, interstitials, banner and medium rectangle, and reports their
 * revenue. OnEnable fills in missing unit ids and starts the SDK; its initialized event then
 * registers the ad handlers and requests the first ads. A show request stores an id, and for
 * rewards a callback, in shared fields that the SDK events read later, so the latest request
 * decides who is paid. Rewarded and interstitial ads raise AdsShowCallback on display and on
 * closing. Failed loads are retried by repeating timers, and AdsCapping limits how often break
 * interstitials appear.
 */
#include "services/AdsManager.h"

#include <cctype>
#include <charconv>

#include "data/VexSave.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/SdkSettings.h"
#include "services/AdSettings.h"
#include "services/AdsCapping.h"
#include "services/GameAnalytic.h"
#include "services/SdkGuard.h"

REGISTER_COMPONENT(AdsManager, [](auto& f) {
    f.Field("IsOff", &AdsManager::IsOff);
    f.Field("AdRewardId", &AdsManager::AdRewardId);
    f.Field("AdInterId", &AdsManager::AdInterId);
    f.Field("AdBannerId", &AdsManager::AdBannerId);
    f.Field("AdMRecId", &AdsManager::AdMRecId);
});

using engine::sdk::AdErrorInfo;
using engine::sdk::AdInfo;
using engine::sdk::AdMediationSdk;
using engine::sdk::AdReward;

namespace {

constexpr const char* CheckLoadRewardName = "CheckLoadReward";
constexpr const char* CheckLoadIntersName = "CheckLoadInters";
constexpr const char* Usd = "USD";

// Writes the shortest fixed notation that reads back as the same value, without an exponent.
// std::to_string alone keeps six decimals and would turn 0.0000012 into "0.000001"; it serves only
// when the text does not fit the buffer.
std::string DecimalText(double value) {
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return ec == std::errc() ? std::string(text, end) : std::to_string(value);
}

std::string LowerFirst(std::string s) {
    // The cast to unsigned char is required: std::tolower is undefined for negative values, which
    // a plain char can hold. "Abc" becomes "abc", and an empty string stays empty.
    if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    return s;
}

}  // namespace

bool AdsManager::IsRemoveAds() { return VexSave::VexConfig.IsRemoveAds; }

void AdsManager::SendAttribution(const std::string& name) {
    SdkGuard::Run("Attribution event failed", [&] { engine::sdk::AttributionSdk::SendEvent(name, {{"af_currency", Usd}}); });
}

// Ids set in the scene win, since only empty ones are filled. This has to happen before the SDK
// starts, because the initialized handler loads ads with these ids.
void AdsManager::FillIdsFromSettings() {
    const auto& s = AdSettings::Current();
    AdSettings::FillUnit(AdRewardId, s.RewardAdUnit);
    AdSettings::FillUnit(AdInterId, s.InterAdUnit);
    AdSettings::FillUnit(AdBannerId, s.BannerAdUnit);
    AdSettings::FillUnit(AdMRecId, s.MRecAdUnit);
}

void AdsManager::OnEnable() {
    if (AdSettings::IsOff(IsOff)) return;
    FillIdsFromSettings();
    // A re-activation starts again without doubling the handlers.
    _initSubscriptions.Clear();
    // Subscribed before InitializeSdk, so the initialized event cannot pass unheard.
    Subscribe(_initSubscriptions, AdMediationSdk::OnSdkInitializedEvent(), [](AdsManager& me) { me.OnSdkInitialized(); });
    SdkGuard::Run("Ad SDK start failed", [] {
        AdMediationSdk::SetSdkKey(AdSettings::Current().MediationSdkKey);
        AdMediationSdk::InitializeSdk();
    });
}

void AdsManager::OnDestroy() {
    _initSubscriptions.Clear();
    _adSubscriptions.Clear();
}

void AdsManager::OnSdkInitialized() {
    // Dropping the earlier handlers keeps a second initialized event from registering everything
    // twice, which would pay rewards and count ads double.
    _adSubscriptions.Clear();
    // InitBanner creates the banner that ShowBanner then displays, so these two keep their order.
    InitVideoAds();
    InitInter();
    InitBanner();
    ShowBanner();
    InitializeMRecAds();
    InitAdRevenue();
}

// ---- rewarded video

void AdsManager::InitVideoAds() {
    auto& ev = AdMediationSdk::Rewarded();
    Subscribe(_adSubscriptions, ev.OnAdLoadedEvent, [](AdsManager&, std::string, AdInfo) {
        SendAttribution("af_rewarded_api_called");
    });
    Subscribe(_adSubscriptions, ev.OnAdLoadFailedEvent, [](AdsManager& me, std::string, AdErrorInfo) { me.CheckLoadReward(); });
    Subscribe(_adSubscriptions, ev.OnAdDisplayedEvent, [](AdsManager& me, std::string, AdInfo) {
        GameAnalytic::RewardAds();
        SendAttribution("af_rewarded_ad_displayed");
        me._isAdsShowing = true;
        me.AdsShowCallback.Invoke(true);
    });
    Subscribe(_adSubscriptions, ev.OnAdDisplayFailedEvent, [](AdsManager& me, std::string, AdErrorInfo error, AdInfo) {
        engine::Log::Warning("Rewarded video failed to display: ", error.Message);
        // Works on a copy, so the callback may replace RewardFailedCallback while it is running.
        if (auto failed = me.RewardFailedCallback) failed(me._id);
        AdMediationSdk::LoadRewardedAd(me.AdRewardId);
    });
    Subscribe(_adSubscriptions, ev.OnAdHiddenEvent, [](AdsManager& me, std::string, AdInfo) {
        // The video just watched is used up, so the next is requested as soon as it closes.
        AdMediationSdk::LoadRewardedAd(me.AdRewardId);
        me._isAdsShowing = false;
        me.AdsShowCallback.Invoke(false);
    });
    // The reward is paid on this event and not on hiding, so a video that closes without it pays
    // nothing.
    Subscribe(_adSubscriptions, ev.OnAdReceivedRewardEvent, [](AdsManager& me, std::string, AdReward, AdInfo) {
        GameAnalytic::WatchAds(me._id);
        me.PayReward();
    });
    AdMediationSdk::LoadRewardedAd(AdRewardId);
}

// Shared by the reward event and by the closing of an interstitial that stood in for a video. It
// passes the id of the latest request and leaves RewardCallback set.
void AdsManager::PayReward() {
    // A copy: the callback may ask for the next video, which replaces RewardCallback.
    if (auto callback = RewardCallback) callback(_id);
}

// Requests a video and schedules itself as the retry. Cancelling first keeps a single timer,
// however many failures call in. Once a video is ready the method returns before touching the
// timer, which goes on ticking and requests again when a later tick finds none ready.
void AdsManager::CheckLoadReward() {
    if (AdMediationSdk::IsRewardedAdReady(AdRewardId)) return;
    CancelInvoke(CheckLoadRewardName);
    InvokeRepeating(CheckLoadRewardName, RewardRetrySeconds, RewardRetrySeconds, [this] { CheckLoadReward(); });
    AdMediationSdk::LoadRewardedAd(AdRewardId);
}

void AdsManager::ShowRewardVideo(int id, std::function<void(int)> success) {
    // Without a ready video, an interstitial takes its place and pays the same reward when it
    // closes.
    if (!IsVideoAvailable()) {
        ShowInterReward(id, std::move(success));
        return;
    }
    // Id and callback are stored before the ad is shown, because the events that follow read them
    // from these fields.
    _id = id;
    // An empty success keeps the callback already set, which then receives the new id.
    if (success) RewardCallback = std::move(success);
    AdMediationSdk::ShowRewardedAd(AdRewardId);
    SendAttribution("af_rewarded_ad_eligible");
}

void AdsManager::ShowInterReward(int id, std::function<void(int)> success) {
    _id = id;
    // Read when the interstitial closes: true pays the reward. ShowInter and ShowInterNoCapping
    // set it to false, so their break ads pay nothing.
    _isInterReward = true;
    if (success) RewardCallback = std::move(success);
    // With no interstitial ready either, nothing is shown and the callback is not called.
    if (!IsInterAvailable()) return;
    AdMediationSdk::ShowInterstitial(AdInterId);
    // Not refused by the capping (the player asked for it), but counted by it: no break
    // interstitial right after one that stood in for a video.
    if (AdsCapping::IsCanShowInter) AdsCapping::Instance()->Capping();
    SendAttribution("af_inters_ad_eligible");
}

// Callers can use this to tell whether a real video would play; ShowRewardVideo turns to an
// interstitial when it is false.
bool AdsManager::IsVideoAvailable() {
    return !IsOff && AdMediationSdk::IsRewardedAdReady(AdRewardId);
}

bool AdsManager::IsInterAvailable() {
    return !IsOff && AdMediationSdk::IsInterstitialReady(AdInterId);
}

// ---- interstitial

void AdsManager::InitInter() {
    auto& ev = AdMediationSdk::Interstitial();
    Subscribe(_adSubscriptions, ev.OnAdLoadedEvent, [](AdsManager&, std::string, AdInfo) {
        SendAttribution("af_inters_api_called");
    });
    Subscribe(_adSubscriptions, ev.OnAdLoadFailedEvent, [](AdsManager& me, std::string, AdErrorInfo) { me.CheckLoadInters(); });
    Subscribe(_adSubscriptions, ev.OnAdDisplayedEvent, [](AdsManager& me, std::string, AdInfo) {
        GameAnalytic::InterAds();
        // Asks for the next interstitial while this one is on screen, unless the SDK still reports
        // one as ready.
        me.CheckLoadInters();
        SendAttribution("af_inters_displayed");
        me._isAdsShowing = true;
        me.AdsShowCallback.Invoke(true);
        // Raised for interstitials alone; rewarded videos raise just AdsShowCallback. Listeners
        // that care about any full-screen ad belong on the other one.
        me.AdsInterShowCallback.Invoke(true);
    });
    Subscribe(_adSubscriptions, ev.OnAdDisplayFailedEvent, [](AdsManager& me, std::string, AdErrorInfo error, AdInfo) {
        engine::Log::Warning("Interstitial failed to display: ", error.Message);
        me.CheckLoadInters();
        GameAnalytic::InterShowError();
    });
    Subscribe(_adSubscriptions, ev.OnAdHiddenEvent, [](AdsManager& me, std::string, AdInfo) {
        if (me._isInterReward) {
            me.PayReward();
            GameAnalytic::InterRewardAds();
        }
        GameAnalytic::InterAds();
        me.CheckLoadInters();
        me._isAdsShowing = false;
        me.AdsShowCallback.Invoke(false);
        me.AdsInterShowCallback.Invoke(false);
    });
    CheckLoadInters();
    // Stopping the old loop first keeps a repeated initialization from leaving two of them
    // running.
    StopCoroutine("CheckLoadIntersRoutine");
    StartCoroutine("CheckLoadIntersRoutine", CheckLoadIntersRoutine());
}

// An endless poll beside the retry timer: it notices a missing interstitial even when no load
// failure or show request has called CheckLoadInters.
engine::Routine AdsManager::CheckLoadIntersRoutine() {
    for (;;) {
        co_await engine::WaitForSeconds{InterCheckSeconds};
        CheckLoadInters();
    }
}

// Same scheme as CheckLoadReward: return if ready, otherwise replace the timer and request a load,
// so at most one retry timer exists.
void AdsManager::CheckLoadInters() {
    if (AdMediationSdk::IsInterstitialReady(AdInterId)) return;
    CancelInvoke(CheckLoadIntersName);
    InvokeRepeating(CheckLoadIntersName, InterRetrySeconds, InterRetrySeconds, [this] { CheckLoadInters(); });
    AdMediationSdk::LoadInterstitial(AdInterId);
}

void AdsManager::ShowInter() {
    _id = 0;
    _isInterReward = false;
    // Break ads respect the capping and the remove-ads purchase; ShowInterReward tests neither,
    // since the player asked for that ad.
    if (!AdsCapping::IsCanShowInter || IsRemoveAds() || IsOff) return;
    // A break with no ad ready only triggers a load. The capping interval is not started, so the
    // next break may show an ad straight away.
    if (!IsInterAvailable()) {
        CheckLoadInters();
        return;
    }
    AdMediationSdk::ShowInterstitial(AdInterId);
    AdsCapping::Instance()->Capping();
    SendAttribution("af_inters_ad_eligible");
}

// Neither tests the capping nor starts it: it can show an ad during a running interval and leaves
// that interval as it was.
void AdsManager::ShowInterNoCapping() {
    _id = 0;
    _isInterReward = false;
    if (IsRemoveAds() || IsOff) return;
    if (!IsInterAvailable()) {
        CheckLoadInters();
        return;
    }
    AdMediationSdk::ShowInterstitial(AdInterId);
    SendAttribution("af_inters_ad_eligible");
}

void AdsManager::ShowInterOpenAds(bool) {
    if (IsRemoveAds() || IsOff) return;
    AdMediationSdk::ShowInterstitial(AdInterId, "AppOpenAds");
}

// ---- banner and medium rectangle

void AdsManager::InitBanner() {
    // With ads removed no banner is created; ShowBanner makes the same test, so it does not ask
    // for one that is missing.
    if (IsRemoveAds()) return;
    auto& ev = AdMediationSdk::Banner();
    Subscribe(_adSubscriptions, ev.OnAdLoadedEvent, [](AdsManager&, std::string, AdInfo) { engine::Log::Info("Banner ad loaded"); });
    Subscribe(_adSubscriptions, ev.OnAdClickedEvent, [](AdsManager&, std::string, AdInfo) { engine::Log::Info("Banner ad clicked"); });
    AdMediationSdk::CreateBanner(AdBannerId, engine::sdk::AdViewPosition::BottomCenter);
    // Alpha 0 makes the area behind the banner transparent.
    AdMediationSdk::SetBannerBackgroundColor(AdBannerId, engine::Color{0, 0, 0, 0});
}

void AdsManager::ShowBanner() {
    if (IsRemoveAds() || IsOff) return;
    AdMediationSdk::ShowBanner(AdBannerId);
}

// Only hides the banner, so ShowBanner can bring it back without creating it again. IsRemoveAds()
// is not tested, which lets a visible banner be taken down right after ads have been removed.
void AdsManager::DestroyBanner() {
    if (IsOff) return;
    AdMediationSdk::HideBanner(AdBannerId);
}

void AdsManager::InitializeMRecAds() {
    // An empty id, even after the settings were consulted, means the rectangle is not used;
    // ShowMRect and HideMRect check for it too.
    if (IsRemoveAds() || AdMRecId.empty()) return;
    AdMediationSdk::CreateMRec(AdMRecId, engine::sdk::AdViewPosition::CenterLeft);
}

void AdsManager::ShowMRect() {
    if (IsRemoveAds() || AdMRecId.empty() || IsOff) return;
    // Banner and rectangle take turns: the banner goes while the rectangle is up, and HideMRect
    // brings it back.
    AdMediationSdk::HideBanner(AdBannerId);
    AdMediationSdk::ShowMRec(AdMRecId);
}

void AdsManager::HideMRect() {
    if (IsRemoveAds() || IsOff) return;
    AdMediationSdk::ShowBanner(AdBannerId);
    if (!AdMRecId.empty()) AdMediationSdk::HideMRec(AdMRecId);
}

// ---- revenue

void AdsManager::InitAdRevenue() {
    // One handler serves all four formats; the format itself travels in AdInfo.
    auto handler = [](AdsManager& me, std::string, AdInfo info) { me.OnAdRevenuePaid(info); };
    Subscribe(_adSubscriptions, AdMediationSdk::Interstitial().OnAdRevenuePaidEvent, handler);
    Subscribe(_adSubscriptions, AdMediationSdk::Rewarded().OnAdRevenuePaidEvent, handler);
    Subscribe(_adSubscriptions, AdMediationSdk::Banner().OnAdRevenuePaidEvent, handler);
    Subscribe(_adSubscriptions, AdMediationSdk::MRec().OnAdRevenuePaidEvent, handler);
}

// Sends one paid impression to two SDKs. Analytics gets the same parameters under two event names,
// with the revenue as a number; attribution gets the revenue both as a number and as decimal text.
// The currency is always labelled USD and is not read from the ad info.
void AdsManager::OnAdRevenuePaid(const AdInfo& info) {
    const std::string& platform = AdSettings::Current().MediationPlatform;
    std::vector<engine::sdk::AnalyticsParameter> params{
        {"ad_platform", platform},
        {"ad_source", info.NetworkName},
        {"ad_unit_name", info.AdUnitIdentifier},
        {"ad_format", info.AdFormat},
        {"value", info.Revenue},
        {"currency", std::string(Usd)},
    };
    SdkGuard::Run("Analytics ad impression failed", [&] {
        engine::sdk::AnalyticsSdk::LogEvent("ad_impression_abi", params);
        engine::sdk::AnalyticsSdk::LogEvent("ad_impression", params);
    });
    // Guarded apart from the analytics call, so each report has its own failure message.
    SdkGuard::Run("Attribution ad revenue failed", [&] {
        engine::sdk::AttributionSdk::AdRevenueData data{info.NetworkName, platform, Usd, info.Revenue};
        engine::sdk::AttributionSdk::LogAdRevenue(data, {
                                                            {"ad_platform", LowerFirst(platform)},
                                                            {"ad_source", info.NetworkName},
                                                            {"ad_unit_name", info.AdUnitIdentifier},
                                                            {"ad_format", info.AdFormat},
                                                            {"placement", info.Placement},
                                                            {"value", DecimalText(info.Revenue)},
                                                            {"currency", Usd},
                                                        });
    });
}
