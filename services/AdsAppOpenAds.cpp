/*
 * Keeps one app-open ad loaded and shows it at launch or after a return to the foreground. Start
 * counts the launch, requests the first ad and subscribes to the ad manager and to application
 * state changes. Each loaded ad gets event handlers that drop it when it closes or fails and
 * request the next one. Showing goes through ShowAdIfAvailable, which tests the shared flags;
 * timed coroutines clear the mediation and capping flags again. SDK callbacks are relayed to the
 * main thread before they touch this state.
 */
#include "services/AdsAppOpenAds.h"

#include <sstream>

#include "data/VexSave.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Ref.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/sdk/AdNetworkSdk.h"
#include "engine/sdk/AppOpenAd.h"
#include "services/AdSettings.h"
#include "services/AdsManager.h"
#include "services/GameAnalytic.h"
#include "services/MainThreadRelay.h"

REGISTER_COMPONENT(AdsAppOpenAds, [](auto& f) {
    f.Field("IsOff", &AdsAppOpenAds::IsOff);
    f.Field("SessionActive", &AdsAppOpenAds::SessionActive);
    f.Field("CappingTime", &AdsAppOpenAds::CappingTime);
    f.Field("AdUnitId", &AdsAppOpenAds::AdUnitId);
});

using engine::sdk::AppState;
using engine::sdk::NetworkAd;

namespace {
constexpr const char* MediationShowRoutineName = "MediationShowRoutine";
constexpr const char* ForegroundRoutineName = "ShowAfterForegroundRoutine";
constexpr const char* CappingRoutineName = "CappingRoutine";
}  // namespace

void AdsAppOpenAds::Start() {
    // Counted before the off switch is tested, so launches with ads turned off still add to the
    // session number.
    NextSession();
    if (AdSettings::IsOff(IsOff)) return;
    AdSettings::FillUnit(AdUnitId, AdSettings::Current().AppOpenAdUnit);
    RequestAndShowStartGame();

    // The listener holds a Ref rather than this, so a call after destruction finds null and
    // returns.
    engine::Ref<AdsAppOpenAds> self(this);
    _showSubscription = AdsManager::Instance()->AdsShowCallback.AddListener([self](bool showing) {
        AdsAppOpenAds* me = self.Get();
        if (!me) return;
        if (showing) {
            me->_isMediationShow = true;
        } else {
            // Closing does not clear the flag at once but restarts a 1.7 s grace period. If the
            // app returns to the foreground as the other ad closes, the foreground attempt comes
            // after 1.5 s, finds the flag still set and shows nothing.
            me->StopCoroutine(MediationShowRoutineName);
            me->StartCoroutine(MediationShowRoutineName, me->MediationShowRoutine());
        }
    });
    // Sent from the network's own thread: log there, act on the main thread.
    auto onMainThread = MainThreadRelay::For(this, [](AdsAppOpenAds& me, AppState state) { me.OnAppStateChanged(state); });
    _appState.Add(engine::sdk::AdNetworkSdk::AppStateChanged(), [onMainThread](AppState state) {
        engine::Log::Info("App State is ", engine::sdk::AppStateName(state));
        onMainThread(state);
    });
    // Comes after the state listener is added, so events raised during initialization already have
    // a receiver.
    engine::sdk::AdNetworkSdk::Initialize(nullptr);
}

void AdsAppOpenAds::OnDestroy() {
    _appState.Clear();
    // The manager may be gone first at shutdown; HasInstance() keeps this from asking for an
    // instance that no longer exists.
    if (_showSubscription && AdsManager::HasInstance())
        AdsManager::Instance()->AdsShowCallback.RemoveListener(_showSubscription);
    _showSubscription = 0;
}

void AdsAppOpenAds::NextSession() {
    engine::PlayerPrefs::SetInt(SessionKey, engine::PlayerPrefs::GetInt(SessionKey) + 1);
}

// With SessionActive at 2, a stored count of 1 refuses the launch ad and a count of 2 allows it.
bool AdsAppOpenAds::IsCanOpen() const { return engine::PlayerPrefs::GetInt(SessionKey) >= SessionActive; }

// An ad counts as available for 4 hours (14400 s) after it was loaded, and only while the SDK says
// it can be shown.
bool AdsAppOpenAds::IsAdAvailable() const {
    return _ad && _ad->CanShowAd() && engine::Clock::Now() < _expireTime;
}

void AdsAppOpenAds::RequestAndShowStartGame() { Load(IsCanOpen()); }

void AdsAppOpenAds::LoadOpenAds() {
    isShowingAd = false;
    Load(false);
}

// The flag travels with the request, so only the launch request shows its ad on arrival; later
// loads just fill _ad.
void AdsAppOpenAds::Load(bool showWhenLoaded) {
    engine::Ref<AdsAppOpenAds> self(this);
    engine::sdk::AppOpenAd::Load(
        AdUnitId, engine::sdk::ScreenOrientation::Landscape,
        MainThreadRelay::Wrap([self, showWhenLoaded](std::shared_ptr<NetworkAd> ad, std::optional<engine::sdk::AdNetworkError> error) {
            AdsAppOpenAds* me = self.Get();
            if (!me) {
                if (ad) ad->Destroy();  // nobody is left to show it
                return;
            }
            if (error || !ad) {
                engine::Log::Error("app open ad failed to load an ad with error : ",
                                   error ? error->ToString() : std::string("no ad"));
                return;
            }
            me->OnAdLoaded(std::move(ad), showWhenLoaded);
        }));
}

// The opened handler already requests the next ad, so a new one can arrive while the old is on
// screen. An old ad that can no longer be shown is not destroyed here but left to its closed or
// failed handler.
void AdsAppOpenAds::OnAdLoaded(std::shared_ptr<NetworkAd> ad, bool showWhenLoaded) {
    engine::Log::Info("App open ad loaded with response : ", ad->GetResponseInfo());
    _expireTime = engine::Clock::Now().AddSeconds(ExpirySeconds);
    // A load that ends while an older ad is still held replaces it; the older one is let go.
    if (_ad && _ad != ad && _ad->CanShowAd()) _ad->Destroy();
    _ad = ad;
    RegisterEvents(ad);
    if (showWhenLoaded && IsCanOpen()) ShowAdIfAvailable();
}

void AdsAppOpenAds::DropAd(const std::shared_ptr<NetworkAd>& ad) {
    // Only the ad that raised the event: a newer one may already be waiting in _ad.
    if (ad) ad->Destroy();
    if (_ad == ad) _ad.reset();
}

void AdsAppOpenAds::RegisterEvents(const std::shared_ptr<NetworkAd>& ad) {
    // The handlers are stored inside the ad's own events; a shared_ptr captured there would make
    // the ad keep itself alive.
    std::weak_ptr<NetworkAd> weak = ad;
    auto on = [this](auto handler) { return MainThreadRelay::For(this, std::move(handler)); };
    ad->Events.OnAdFullScreenContentOpened.Add(on([](AdsAppOpenAds& me) {
        engine::Log::Info("App open ad full screen content opened.");
        me.isShowingAd = true;
        if (me.OpenAdsShowCallback) me.OpenAdsShowCallback(OpenAdsStatus::Show);
        // A running interval is not restarted. With CappingTime 60, a return to the app 40 s after
        // the ad opened is ignored, and one after 70 s may show an ad.
        if (!me._isCapping) {
            me._isCapping = true;
            me.StopCoroutine(CappingRoutineName);
            me.StartCoroutine(CappingRoutineName, me.CappingRoutine());
        }
        GameAnalytic::OpenAds();
        me.LoadOpenAds();
    }));
    ad->Events.OnAdFullScreenContentClosed.Add(on([weak](AdsAppOpenAds& me) {
        engine::Log::Info("App open ad full screen content closed.");
        // The finished ad is dropped before the next request, so _ad does not keep pointing at a
        // destroyed ad while the load runs.
        me.DropAd(weak.lock());
        me.LoadOpenAds();
        if (me.OpenAdsShowCallback) me.OpenAdsShowCallback(OpenAdsStatus::Close);
    }));
    ad->Events.OnAdFullScreenContentFailed.Add(on([weak](AdsAppOpenAds& me, engine::sdk::AdNetworkError error) {
        engine::Log::Error("App open ad failed to open full screen content with error : ", error.ToString());
        me.isShowingAd = false;
        me.DropAd(weak.lock());
        me.LoadOpenAds();
        if (me.OpenAdsShowCallback) me.OpenAdsShowCallback(OpenAdsStatus::Failed);
    }));
    ad->Events.OnAdClicked.Add(on([](AdsAppOpenAds& me) {
        engine::Log::Info("App open ad was clicked.");
        me.LoadOpenAds();
    }));
    ad->Events.OnAdPaid.Add(on([](AdsAppOpenAds&, engine::sdk::AdValue value) {
        engine::Log::Info("App open ad paid ", value.Value, " ", value.CurrencyCode, ".");
    }));
    ad->Events.OnAdImpressionRecorded.Add(on([](AdsAppOpenAds&) { engine::Log::Info("App open ad recorded an impression."); }));
}

void AdsAppOpenAds::ShowAdIfAvailable() {
    bool removeAds = VexSave::VexConfig.IsRemoveAds;
    std::ostringstream state;
    state << IsAdAvailable() << "||" << isShowingAd << "||" << (_ad ? _ad->GetResponseInfo() : "null") << "||"
          << _isMediationShow << "||" << removeAds;
    engine::Log::Info(state.str());
    // Capping is not part of this test; only OnAppStateChanged consults it, before the wait
    // starts. The other conditions are tested here, after the wait, because they may change in the
    // meantime.
    if (AdSettings::IsOff(IsOff) || !IsAdAvailable() || isShowingAd || !_ad || _isMediationShow || removeAds) {
        engine::Log::Error("App open ad is not ready yet.");
        return;
    }
    engine::Log::Info("Showing app open ad.");
    _ad->Show();
}

void AdsAppOpenAds::OnAppStateChanged(AppState state) {
    if (state != AppState::Foreground || _isCapping) return;
    // Restarting the routine means several foreground events in quick succession lead to one
    // attempt, 1.5 s after the last.
    StopCoroutine(ForegroundRoutineName);
    StartCoroutine(ForegroundRoutineName, ShowAfterForegroundRoutine());
}

// The waits are real seconds: returning to a paused match (time scale 0) must still work.
engine::Routine AdsAppOpenAds::MediationShowRoutine() {
    co_await engine::WaitForSecondsRealtime{MediationGraceSeconds};
    _isMediationShow = false;
}

engine::Routine AdsAppOpenAds::ShowAfterForegroundRoutine() {
    co_await engine::WaitForSecondsRealtime{ForegroundWaitSeconds};
    ShowAdIfAvailable();
}

engine::Routine AdsAppOpenAds::CappingRoutine() {
    co_await engine::WaitForSecondsRealtime{static_cast<float>(CappingTime)};
    _isCapping = false;
}
