/*
 * Simulates loading and showing ads, with all its state in one static State reached through S().
 * Rewarded and interstitial calls go through Load, IsReady and Show, while banner and MRec calls
 * go through CreateView, SetShown and PayView. SdkScheduler::After times the answers and
 * SdkScheduler::Deliver hands the events over. A full-screen show needs a finished InitializeSdk
 * and a filled Load, and uses that ad up. Reset raises Generation, so load and initialisation
 * answers scheduled before it find a different number and stop.
 */
#include "engine/sdk/AdMediationSdk.h"

#include <compare>
#include <cstring>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/sdk/AdScreen.h"
#include "engine/sdk/SdkScheduler.h"
#include "engine/sdk/SdkSettings.h"

namespace engine::sdk {
namespace {

constexpr const char* RewardedFormat = "REWARDED";
constexpr const char* InterFormat = "INTER";
constexpr const char* BannerFormat = "BANNER";
constexpr const char* MRecFormat = "MREC";
constexpr int ErrorNoFill = 204;
constexpr int ErrorNotReady = -24;
constexpr int ErrorScreenBusy = -23;
constexpr int ErrorNotInitialised = -1;

struct FullscreenUnit {
    bool Loading = false;
    bool Ready = false;
    // Ignored requests count too: three calls during one running load give 3 but only one answer.
    int LoadRequests = 0;
    int Generation = 0;  // a reset drops answers still on their way
};

// An entry can exist with Created still false, because setting the background colour of an unknown
// banner adds one. Paid stays set until Reset, so hiding and showing again earns nothing more.
struct ViewUnit {
    bool Created = false;
    bool Loaded = false;
    bool Shown = false;
    bool Paid = false;
    Color Background{0, 0, 0, 1};
};

// Rewarded videos and interstitials are separate ads even when they share a unit id (empty
// ids, say): using up one must not use up the other.
struct UnitKey {
    // Not owned: the key keeps the bare pointer, so pass one of the format constants above, which
    // live as long as the program.
    const char* Format;
    std::string AdUnit;
    auto operator<=>(const UnitKey& other) const {
        // Compares the text, so the order does not depend on where the literals lie in memory.
        if (int c = std::strcmp(Format, other.Format)) return c <=> 0;
        return AdUnit <=> other.AdUnit;
    }
    bool operator==(const UnitKey& other) const = default;
};

struct State {
    bool Initialised = false;
    bool Initialising = false;
    bool HasKey = false;
    int Generation = 0;
    std::map<UnitKey, FullscreenUnit> Units;
    std::map<UnitKey, ViewUnit> Views;
    SdkEvent<> Initialized;
    FullscreenAdEvents Rewarded;
    FullscreenAdEvents Interstitial;
    ViewAdEvents Banner;
    ViewAdEvents MRec;
};

// Built on first use and kept until the program ends, so delayed callbacks can hold references to
// the event sets inside it.
State& S() {
    static State state;
    return state;
}

AdInfo Info(const std::string& adUnit, const char* format, const std::string& placement = "", double revenue = 0) {
    return AdInfo{adUnit, format, SdkSettings::Current().NetworkName, placement, revenue};
}

// Counts the request, then starts a load unless one is running or an ad is already waiting. The
// answer clears Loading in both outcomes, so a failed load can be asked for again at once, while a
// filled one blocks new loads until Show takes the ad.
void Load(FullscreenAdEvents& events, const std::string& adUnit, const char* format) {
    State& s = S();
    FullscreenUnit& unit = s.Units[{format, adUnit}];
    ++unit.LoadRequests;
    if (unit.Loading || unit.Ready) return;  // one load at a time, as the SDKs do
    unit.Loading = true;
    int generation = s.Generation;
    SdkScheduler::After(SdkSettings::Current().LoadDelay, [&events, adUnit, format, generation] {
        State& st = S();
        // Reset has cleared the units by then; without this check the lookup below would bring the
        // unit back and could mark it ready.
        if (generation != st.Generation) return;
        FullscreenUnit& u = st.Units[{format, adUnit}];
        u.Loading = false;
        // Tested when the answer is due, not when the load was asked for, so a load made during
        // initialisation can still fill if initialisation ends first.
        if (!st.Initialised) {
            SdkScheduler::Deliver([&events, adUnit] {
                events.OnAdLoadFailedEvent.Invoke(adUnit, {ErrorNotInitialised, "SDK not initialised"});
            });
        } else if (SdkScheduler::DrawFill()) {
            u.Ready = true;
            AdInfo info = Info(adUnit, format);
            SdkScheduler::Deliver([&events, adUnit, info] { events.OnAdLoadedEvent.Invoke(adUnit, info); });
        } else {
            SdkScheduler::Deliver([&events, adUnit] {
                events.OnAdLoadFailedEvent.Invoke(adUnit, {ErrorNoFill, "No fill"});
            });
        }
    });
}

// Uses find, so asking about an unknown unit does not add an entry.
bool IsReady(const char* format, const std::string& adUnit) {
    auto it = S().Units.find({format, adUnit});
    return S().Initialised && it != S().Units.end() && it->second.Ready;
}

// Checks in a fixed order: ad ready, forced failure, screen free. Past the first check the ad is
// gone, so a show that fails for either later reason still needs a new Load. The reward hangs on
// OnWatched, so an early close brings none.
void Show(FullscreenAdEvents& events, const std::string& adUnit, const std::string& placement, const char* format,
          const char* kind, bool rewarded) {
    State& s = S();
    AdInfo info = Info(adUnit, format, placement);
    auto fail = [&events, adUnit, info](int code, const char* message) {
        SdkScheduler::After(0, [&events, adUnit, info, code, message] {
            SdkScheduler::Deliver([&events, adUnit, info, code, message] {
                events.OnAdDisplayFailedEvent.Invoke(adUnit, {code, message}, info);
            });
        });
    };
    if (!IsReady(format, adUnit)) return fail(ErrorNotReady, "Ad not ready");
    s.Units[{format, adUnit}].Ready = false;  // a shown ad is used up
    auto& control = SdkTestControl::Get();
    // Only shows with a ready ad count down: with 2 set, the next two such shows fail and the
    // third goes on.
    if (control.FailNextShows > 0) {
        --control.FailNextShows;
        return fail(-1, "Ad failed to display");
    }
    if (AdScreen::IsBusy()) return fail(ErrorScreenBusy, "Another full-screen ad is showing");

    const SdkSettings& settings = SdkSettings::Current();
    AdScreen::Presentation p;
    p.Card = AdCard{kind, settings.MediationPlatform, adUnit, settings.AdLength, false};
    p.EarlyClose = settings.EarlyClose;
    int generation = s.Generation;
    auto alive = [generation] { return generation == S().Generation; };
    // Shared between two separate closures: with RewardAfterHidden set, OnWatched only notes that
    // a reward is owed, and OnClosed sends it after the hidden event.
    auto rewardPending = std::make_shared<bool>(false);
    if (rewarded) {
        p.OnWatched = [&events, adUnit, info, alive, rewardPending] {
            if (!alive()) return;
            if (SdkTestControl::Get().RewardAfterHidden) {
                *rewardPending = true;
                return;
            }
            SdkScheduler::Deliver([&events, adUnit, info] { events.OnAdReceivedRewardEvent.Invoke(adUnit, AdReward{}, info); });
        };
    }
    p.OnClosed = [&events, adUnit, info, alive, rewardPending](bool) {
        if (!alive()) return;
        SdkScheduler::Deliver([&events, adUnit, info] { events.OnAdHiddenEvent.Invoke(adUnit, info); });
        if (*rewardPending)
            SdkScheduler::Deliver([&events, adUnit, info] { events.OnAdReceivedRewardEvent.Invoke(adUnit, AdReward{}, info); });
    };
    AdScreen::Present(std::move(p));
    double revenue = settings.Revenue;
    SdkScheduler::After(0, [&events, adUnit, info, revenue, alive] {
        if (!alive()) return;
        // The amount goes into a copy, so the displayed event still carries a revenue of 0.
        AdInfo paid = info;
        paid.Revenue = revenue;
        SdkScheduler::Deliver([&events, adUnit, info, paid] {
            events.OnAdDisplayedEvent.Invoke(adUnit, info);
            events.OnAdRevenuePaidEvent.Invoke(adUnit, paid);
        });
    });
}

// Called from both the load answer and SetShown, because either may come last: a view shown before
// its load fills pays on the load, one loaded first pays on the show.
void PayView(ViewAdEvents& events, const std::string& adUnit, ViewUnit& view, const char* format) {
    if (!view.Loaded || !view.Shown || view.Paid) return;
    view.Paid = true;
    AdInfo info = Info(adUnit, format, "", SdkSettings::Current().BannerRevenue);
    SdkScheduler::Deliver([&events, adUnit, info] { events.OnAdRevenuePaidEvent.Invoke(adUnit, info); });
}

// Starts the one load a view gets between resets, since Created is set before the answer arrives.
// An uninitialised SDK skips the fill draw and reports the same no-fill error.
void CreateView(ViewAdEvents& events, const std::string& adUnit, const char* format) {
    State& s = S();
    ViewUnit& view = s.Views[{format, adUnit}];
    if (view.Created) return;
    view.Created = true;
    int generation = s.Generation;
    SdkScheduler::After(SdkSettings::Current().LoadDelay, [&events, adUnit, format, generation] {
        State& st = S();
        if (generation != st.Generation) return;
        ViewUnit& v = st.Views[{format, adUnit}];
        if (st.Initialised && SdkScheduler::DrawFill()) {
            v.Loaded = true;
            AdInfo info = Info(adUnit, format);
            SdkScheduler::Deliver([&events, adUnit, info] { events.OnAdLoadedEvent.Invoke(adUnit, info); });
            PayView(events, adUnit, v, format);
        } else {
            SdkScheduler::Deliver([&events, adUnit] { events.OnAdLoadFailedEvent.Invoke(adUnit, {ErrorNoFill, "No fill"}); });
        }
    });
}

// The wish is stored even before the load fills; IsShown turns true once both flags are set.
void SetShown(ViewAdEvents& events, const std::string& adUnit, bool shown, const char* format) {
    auto it = S().Views.find({format, adUnit});
    if (it == S().Views.end() || !it->second.Created) {
        Log::Warning("Ad view shown or hidden before it was created");
        return;
    }
    it->second.Shown = shown;
    if (shown) PayView(events, adUnit, it->second, format);
}

bool IsShown(const char* format, const std::string& adUnit) {
    auto it = S().Views.find({format, adUnit});
    return it != S().Views.end() && it->second.Shown && it->second.Loaded;
}

}  // namespace

void AdMediationSdk::SetSdkKey(const std::string& key) {
    S().HasKey = !key.empty();
    if (key.empty()) Log::Warning("Ad mediation: no SDK key set; the stand-in serves test ads");
}

// Calls made while an initialisation is running are dropped. A call after it has finished
// schedules another with no delay and raises the event again, so listeners must cope with hearing
// it twice.
void AdMediationSdk::InitializeSdk() {
    State& s = S();
    if (s.Initialising) return;
    s.Initialising = true;
    int generation = s.Generation;
    SdkScheduler::After(s.Initialised ? 0 : SdkSettings::Current().InitDelay, [generation] {
        State& st = S();
        if (generation != st.Generation) return;
        st.Initialised = true;
        st.Initialising = false;
        SdkScheduler::Deliver([] { S().Initialized.Invoke(); });
    });
}

bool AdMediationSdk::IsInitialized() { return S().Initialised; }
SdkEvent<>& AdMediationSdk::OnSdkInitializedEvent() { return S().Initialized; }
FullscreenAdEvents& AdMediationSdk::Rewarded() { return S().Rewarded; }
FullscreenAdEvents& AdMediationSdk::Interstitial() { return S().Interstitial; }
ViewAdEvents& AdMediationSdk::Banner() { return S().Banner; }
ViewAdEvents& AdMediationSdk::MRec() { return S().MRec; }

void AdMediationSdk::LoadRewardedAd(const std::string& adUnit) { Load(S().Rewarded, adUnit, RewardedFormat); }
bool AdMediationSdk::IsRewardedAdReady(const std::string& adUnit) { return IsReady(RewardedFormat, adUnit); }
void AdMediationSdk::ShowRewardedAd(const std::string& adUnit, const std::string& placement) {
    Show(S().Rewarded, adUnit, placement, RewardedFormat, "rewarded", true);
}

void AdMediationSdk::LoadInterstitial(const std::string& adUnit) { Load(S().Interstitial, adUnit, InterFormat); }
bool AdMediationSdk::IsInterstitialReady(const std::string& adUnit) { return IsReady(InterFormat, adUnit); }
void AdMediationSdk::ShowInterstitial(const std::string& adUnit, const std::string& placement) {
    Show(S().Interstitial, adUnit, placement, InterFormat, "interstitial", false);
}

void AdMediationSdk::CreateBanner(const std::string& adUnit, AdViewPosition) { CreateView(S().Banner, adUnit, BannerFormat); }
void AdMediationSdk::SetBannerBackgroundColor(const std::string& adUnit, Color color) { S().Views[{BannerFormat, adUnit}].Background = color; }
void AdMediationSdk::ShowBanner(const std::string& adUnit) { SetShown(S().Banner, adUnit, true, BannerFormat); }
void AdMediationSdk::HideBanner(const std::string& adUnit) { SetShown(S().Banner, adUnit, false, BannerFormat); }
bool AdMediationSdk::IsBannerShowing(const std::string& adUnit) { return IsShown(BannerFormat, adUnit); }

void AdMediationSdk::CreateMRec(const std::string& adUnit, AdViewPosition) { CreateView(S().MRec, adUnit, MRecFormat); }
void AdMediationSdk::ShowMRec(const std::string& adUnit) { SetShown(S().MRec, adUnit, true, MRecFormat); }
void AdMediationSdk::HideMRec(const std::string& adUnit) { SetShown(S().MRec, adUnit, false, MRecFormat); }
bool AdMediationSdk::IsMRecShowing(const std::string& adUnit) { return IsShown(MRecFormat, adUnit); }

SdkTestControl& AdMediationSdk::ForTests() { return SdkTestControl::Get(); }

// Adds up the formats that share the id: two rewarded requests and one interstitial request for
// the same unit give 3.
int AdMediationSdk::LoadRequestCount(const std::string& adUnit) {
    int count = 0;
    for (const auto& [key, unit] : S().Units)
        if (key.AdUnit == adUnit) count += unit.LoadRequests;
    return count;
}

// Also drops the listeners, so they must be added again afterwards. Generation is raised rather
// than zeroed, because a repeated number would let old answers through.
void AdMediationSdk::Reset() {
    State& s = S();
    s.Initialised = false;
    s.Initialising = false;
    s.HasKey = false;
    ++s.Generation;
    s.Units.clear();
    s.Views.clear();
    s.Initialized.Clear();
    s.Rewarded.Clear();
    s.Interstitial.Clear();
    s.Banner.Clear();
    s.MRec.Clear();
}

}  // namespace engine::sdk
