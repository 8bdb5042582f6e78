/*
 * Plays the life of one ad: Load waits, draws for fill and hands over an ad or an error, and Show
 * puts the ad on AdScreen and reports through Events. Tasks and callbacks hold a shared pointer to
 * the ad, so it lives until its events are delivered even if the game lets go of it.
 */
#include "engine/sdk/NetworkAd.h"

#include <cmath>

#include "engine/sdk/AdNetworkSdk.h"
#include "engine/sdk/AdScreen.h"
#include "engine/sdk/SdkScheduler.h"
#include "engine/sdk/SdkSettings.h"
#include "engine/sdk/SdkTestControl.h"

namespace engine::sdk {

NetworkAd::NetworkAd(std::string kind, std::string adUnit, int id)
    : _kind(std::move(kind)), _adUnit(std::move(adUnit)), _id(id) {}

bool NetworkAd::CanShowAd() const { return !_shown && !_destroyed; }

// Only blocks a later Show; the handlers stay subscribed.
void NetworkAd::Destroy() { _destroyed = true; }

std::string NetworkAd::GetResponseInfo() const {
    return "{ResponseId: " + _kind + "-" + std::to_string(_id) + ", Adapter: " + SdkSettings::Current().NetworkName +
           "}";
}

void NetworkAd::Show() {
    // Needs an ad owned by a shared_ptr, as Load makes it; otherwise this throws.
    auto self = shared_from_this();
    auto fail = [self](int code, const char* message) {
        // Queued even without a delay, so the handler runs in a later Tick and not inside Show.
        SdkScheduler::After(0, [self, code, message] {
            SdkScheduler::Deliver([self, code, message] {
                self->Events.OnAdFullScreenContentFailed.Invoke(AdNetworkError{code, message});
            });
        });
    };
    if (!CanShowAd()) return fail(1, "The ad was already shown or destroyed");
    auto& control = SdkTestControl::Get();
    // A scripted failure is used up only by an ad that could be shown. This failure and the busy
    // one leave _shown false, so the same ad can be tried again.
    if (control.FailNextShows > 0) {
        --control.FailNextShows;
        return fail(2, "The ad failed to show");
    }
    if (AdScreen::IsBusy()) return fail(3, "Another full-screen ad is showing");
    _shown = true;
    const SdkSettings& settings = SdkSettings::Current();
    AdScreen::Presentation p;
    p.Card = AdCard{_kind, settings.NetworkName, _adUnit, settings.AdLength, false};
    p.EarlyClose = settings.EarlyClose;
    p.OnClosed = [self](bool) {
        SdkScheduler::Deliver([self] { self->Events.OnAdFullScreenContentClosed.Invoke(); });
    };
    AdScreen::Present(std::move(p));
    // Revenue in millionths, rounded to the nearest: 0.01 becomes 10000.
    AdValue value{static_cast<int64_t>(std::llround(settings.Revenue * 1e6)), "USD"};
    SdkScheduler::After(0, [self, value] {
        // One delivery for all three keeps their order: opened, impression, paid.
        SdkScheduler::Deliver([self, value] {
            self->Events.OnAdFullScreenContentOpened.Invoke();
            self->Events.OnAdImpressionRecorded.Invoke();
            self->Events.OnAdPaid.Invoke(value);
        });
    });
}

void NetworkAd::Load(const std::string& kind, const std::string& adUnit, LoadCallback completion) {
    int id = AdNetworkSdk::NextAdId();
    SdkScheduler::After(SdkSettings::Current().LoadDelay, [kind, adUnit, id, completion = std::move(completion)] {
        // Leaves before the draw, so a load without a completion uses up no fill result.
        if (!completion) return;
        if (SdkScheduler::DrawFill()) {
            auto ad = std::make_shared<NetworkAd>(kind, adUnit, id);
            SdkScheduler::Deliver([completion, ad] { completion(ad, std::nullopt); });
        } else {
            SdkScheduler::Deliver([completion] { completion(nullptr, AdNetworkError{3, "No fill."}); });
        }
    });
}

}  // namespace engine::sdk
