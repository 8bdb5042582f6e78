/*
 * Runs a load, show and reload cycle around a single ad slot. Start settles the ad unit and calls
 * LoadAd; the load callback fills the slot and hooks the ad's events, and the closed event calls
 * LoadAd again. SDK callbacks pass through MainThreadRelay, so they touch the slot on the main
 * thread only.
 */
#include "services/InterBackfill.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/sdk/InterstitialAd.h"
#include "services/AdSettings.h"
#include "services/MainThreadRelay.h"

REGISTER_COMPONENT(InterBackfill, [](auto& f) {
    f.Field("IsOff", &InterBackfill::IsOff);
    f.Field("AdUnitId", &InterBackfill::AdUnitId);
});

using engine::sdk::NetworkAd;

void InterBackfill::Start() {
    // Stopping here also prevents the reloads, since those follow from an ad that was shown and
    // closed.
    if (AdSettings::IsOff(IsOff)) return;
    AdSettings::FillUnit(AdUnitId, AdSettings::Current().BackfillInterAdUnit);
    LoadAd();
}

void InterBackfill::OnDestroy() { DestroyAd(); }

void InterBackfill::LoadAd() {
    // The old ad goes before the new request is sent, so HasAd() stays false until a load
    // succeeds.
    if (_interstitialAd) DestroyAd();
    engine::Log::Info("Loading interstitial ad.");
    engine::Ref<InterBackfill> self(this);
    engine::sdk::InterstitialAd::Load(
        AdUnitId, MainThreadRelay::Wrap([self](std::shared_ptr<NetworkAd> ad, std::optional<engine::sdk::AdNetworkError> error) {
            InterBackfill* me = self.Get();
            if (!me) {
                // OnDestroy has already run by now and could not release this late ad, so the
                // callback has to.
                if (ad) ad->Destroy();
                return;
            }
            if (error) {
                engine::Log::Error("Interstitial ad failed to load an ad with error : ", error->ToString());
                return;
            }
            if (!ad) {
                engine::Log::Error("Unexpected error: Interstitial load event fired with null ad and null error.");
                return;
            }
            engine::Log::Info("Interstitial ad loaded with response : ", ad->GetResponseInfo());
            // Two LoadAd calls can overlap, both finding the slot empty. The later result then
            // replaces the earlier one, which is destroyed first so that one ad is held at a time.
            if (me->_interstitialAd) me->_interstitialAd->Destroy();
            me->_interstitialAd = ad;
            me->RegisterEvents(ad);
        }));
}

void InterBackfill::ShowAd() {
    if (IsOff) return;
    // Holding an ad is not enough: the SDK must also say that it can be shown now.
    if (!_interstitialAd || !_interstitialAd->CanShowAd()) {
        engine::Log::Error("Interstitial ad is not ready yet.");
        return;
    }
    engine::Log::Info("Showing interstitial ad.");
    _interstitialAd->Show();
}

void InterBackfill::DestroyAd() {
    if (!_interstitialAd) return;
    engine::Log::Info("Destroying interstitial ad.");
    _interstitialAd->Destroy();
    // Emptying the slot makes a repeated call return at the top, so LoadAd and OnDestroy can both
    // come here.
    _interstitialAd.reset();
}

void InterBackfill::LogResponseInfo() {
    if (_interstitialAd) engine::Log::Info("Interstitial ad response info: ", _interstitialAd->GetResponseInfo());
}

void InterBackfill::RegisterEvents(const std::shared_ptr<NetworkAd>& ad) {
    // The relay passes the live component in as the first argument, which is why the handlers take
    // InterBackfill& and capture nothing. Events that arrive after the component is gone are
    // ignored.
    auto on = [this](auto handler) { return MainThreadRelay::For(this, std::move(handler)); };
    ad->Events.OnAdFullScreenContentClosed.Add(on([](InterBackfill& me) {
        engine::Log::Info("Interstitial ad full screen content closed.");
        me.LoadAd();
    }));
    ad->Events.OnAdFullScreenContentFailed.Add(on([](InterBackfill&, engine::sdk::AdNetworkError error) {
        engine::Log::Error("Interstitial ad failed to open full screen content with error : ", error.ToString());
    }));
    ad->Events.OnAdFullScreenContentOpened.Add(on([](InterBackfill&) { engine::Log::Info("Interstitial ad full screen content opened."); }));
    ad->Events.OnAdClicked.Add(on([](InterBackfill&) { engine::Log::Info("Interstitial ad was clicked."); }));
    ad->Events.OnAdImpressionRecorded.Add(on([](InterBackfill&) { engine::Log::Info("Interstitial ad recorded an impression."); }));
    ad->Events.OnAdPaid.Add(on([](InterBackfill&, engine::sdk::AdValue value) {
        engine::Log::Info("Interstitial ad paid ", value.Value, " ", value.CurrencyCode, ".");
    }));
}
