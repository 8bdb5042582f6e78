/*
 * Checks the ad SDK's loading, showing, closing and paying, as seen through its events and through
 * the card on AdScreen. A test changes Settings and passes them on with Apply, or sets a switch in
 * ForTests to force a rare outcome, then steps the clock so that the answers can arrive. Loads and
 * shows are requests: their events are looked for after a step. Recorder turns the events of one
 * full-screen format into a list of names, so that order and absence can be compared at once.
 */
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/AdScreen.h"
#include "engine/sdk/SdkScheduler.h"
#include "sdk/SdkFixture.h"

namespace {

using engine::sdk::AdErrorInfo;
using engine::sdk::AdInfo;
using engine::sdk::AdMediationSdk;
using engine::sdk::AdReward;
using engine::sdk::AdScreen;

// Records the events of one format in the order they come.
struct Recorder {
    std::vector<std::string> Events;
    std::vector<double> Revenues;
    // The threads on which the handlers ran, used to tell callbacks on the test's thread from
    // those on another.
    std::set<std::thread::id> Threads;

    // The handlers keep a pointer to this object and are not removed again, so it must stay in
    // place as long as events can come.
    explicit Recorder(engine::sdk::FullscreenAdEvents& ev) {
        auto note = [this](const char* name) {
            Events.push_back(name);
            Threads.insert(std::this_thread::get_id());
        };
        ev.OnAdLoadedEvent.Add([note](std::string, AdInfo) { note("loaded"); });
        ev.OnAdLoadFailedEvent.Add([note](std::string, AdErrorInfo) { note("load failed"); });
        ev.OnAdDisplayedEvent.Add([note](std::string, AdInfo) { note("displayed"); });
        ev.OnAdDisplayFailedEvent.Add([note](std::string, AdErrorInfo, AdInfo) { note("display failed"); });
        ev.OnAdHiddenEvent.Add([note](std::string, AdInfo) { note("hidden"); });
        ev.OnAdReceivedRewardEvent.Add([note](std::string, AdReward, AdInfo) { note("reward"); });
        // Records the amount as well as the name, so that a test can check the sum and that it was
        // paid once.
        ev.OnAdRevenuePaidEvent.Add([this, note](std::string, AdInfo info) {
            note("revenue");
            Revenues.push_back(info.Revenue);
        });
    }
};

class AdMediationSdkTest : public SdkFixture {
protected:
    // The answer to InitializeSdk comes with a step, not within the call, so one is made before
    // the check. Tests that need a longer delay set it up themselves.
    void Initialise() {
        AdMediationSdk::SetSdkKey("");
        AdMediationSdk::InitializeSdk();
        Step();
        ASSERT_TRUE(AdMediationSdk::IsInitialized());
    }
};

TEST_F(AdMediationSdkTest, InitialisationAnswersAfterItsDelay) {
    Settings.InitDelay = 0.5;
    Apply();
    int told = 0;
    AdMediationSdk::OnSdkInitializedEvent().Add([&] { ++told; });
    AdMediationSdk::InitializeSdk();
    // 0.4 s is short of the 0.5 s delay, and the further 0.2 s takes it past.
    StepSeconds(0.4);
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(AdMediationSdk::IsInitialized());
    StepSeconds(0.2);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(AdMediationSdk::IsInitialized());
}

TEST_F(AdMediationSdkTest, ARewardedVideoSendsItsEventsInOrder) {
    Initialise();
    Settings.AdLength = 5;
    Settings.Revenue = 0.02;
    Apply();
    engine::Application::SetHeadless(true);
    Recorder rec(AdMediationSdk::Rewarded());
    AdMediationSdk::LoadRewardedAd("rw");
    Step();
    ASSERT_TRUE(AdMediationSdk::IsRewardedAdReady("rw"));
    AdMediationSdk::ShowRewardedAd("rw");
    // Asked before any step, so the ad must be used up by the show call itself.
    EXPECT_FALSE(AdMediationSdk::IsRewardedAdReady("rw")) << "a shown ad is used up";
    Step();
    ASSERT_TRUE(AdScreen::Current());
    EXPECT_EQ(AdScreen::Current()->Kind, "rewarded");
    // Stops just short of the 5 s length: revenue has been paid with the display, but the reward
    // has not. The next 0.3 s crosses the end.
    StepSeconds(4.8);
    EXPECT_EQ(rec.Events, (std::vector<std::string>{"loaded", "displayed", "revenue"}));
    EXPECT_FALSE(AdScreen::Current()->CanClose);
    StepSeconds(0.3);
    EXPECT_EQ(rec.Events, (std::vector<std::string>{"loaded", "displayed", "revenue", "reward", "hidden"}));
    EXPECT_FALSE(AdScreen::Current()) << "headless: a watched ad closes itself";
    EXPECT_EQ(rec.Revenues, (std::vector<double>{0.02}));
}

TEST_F(AdMediationSdkTest, InAWindowTheCardWaitsForItsCloseButton) {
    Initialise();
    Settings.AdLength = 2;
    Apply();
    Recorder rec(AdMediationSdk::Interstitial());
    AdMediationSdk::LoadInterstitial("in");
    Step();
    AdMediationSdk::ShowInterstitial("in", "Break");
    StepSeconds(1);
    // The close button goes live after 2 s, so this call after 1 s must leave the card open.
    AdScreen::Close();  // not live yet
    ASSERT_TRUE(AdScreen::Current());
    EXPECT_NEAR(AdScreen::Current()->SecondsLeft, 1.0, 0.05);
    // Goes well past the end of the ad. The app is not headless here, so the card stays until
    // Close is called.
    StepSeconds(3);
    ASSERT_TRUE(AdScreen::Current()) << "a person closes it";
    EXPECT_TRUE(AdScreen::Current()->CanClose);
    AdScreen::Close();
    EXPECT_FALSE(AdScreen::Current());
    EXPECT_EQ(rec.Events.back(), "hidden");
}

TEST_F(AdMediationSdkTest, AVideoClosedEarlyPaysNothing) {
    Initialise();
    Settings.AdLength = 5;
    // Lets the card be closed before the ad is over, here after 1 of 5 seconds.
    Settings.EarlyClose = true;
    Apply();
    Recorder rec(AdMediationSdk::Rewarded());
    AdMediationSdk::LoadRewardedAd("rw");
    Step();
    AdMediationSdk::ShowRewardedAd("rw");
    StepSeconds(1);
    ASSERT_TRUE(AdScreen::Current()->CanClose);
    AdScreen::Close();
    // Waits beyond the point where the reward would have been due, to show that it doesn't come
    // late either. Revenue is still recorded, as it belongs to the display and not to the
    // watching.
    StepSeconds(6);
    EXPECT_EQ(rec.Events, (std::vector<std::string>{"loaded", "displayed", "revenue", "hidden"}));
}

TEST_F(AdMediationSdkTest, TheRewardMayComeAfterTheHiddenEvent) {
    Initialise();
    engine::Application::SetHeadless(true);
    // Swaps the last two events, so game code can't take the hidden event as proof that no reward
    // follows.
    AdMediationSdk::ForTests().RewardAfterHidden = true;
    Recorder rec(AdMediationSdk::Rewarded());
    AdMediationSdk::LoadRewardedAd("rw");
    Step();
    AdMediationSdk::ShowRewardedAd("rw");
    Step(3);
    EXPECT_EQ(rec.Events, (std::vector<std::string>{"loaded", "displayed", "revenue", "hidden", "reward"}));
}

TEST_F(AdMediationSdkTest, ShowingWhatIsNotThereFailsToDisplay) {
    Initialise();
    Recorder rec(AdMediationSdk::Rewarded());
    AdMediationSdk::ShowRewardedAd("rw");  // never loaded
    Step();
    AdMediationSdk::LoadRewardedAd("rw");
    Step();
    // Makes the next show fail although its ad is loaded, unlike the first failure, where nothing
    // had been loaded.
    AdMediationSdk::ForTests().FailNextShows = 1;
    AdMediationSdk::ShowRewardedAd("rw");
    Step();
    EXPECT_EQ(rec.Events, (std::vector<std::string>{"display failed", "loaded", "display failed"}));
    EXPECT_FALSE(AdScreen::Current());
    // A failed show uses up the loaded ad too, so a new load is needed.
    EXPECT_FALSE(AdMediationSdk::IsRewardedAdReady("rw"));
}

TEST_F(AdMediationSdkTest, OneFullScreenAdAtATime) {
    Initialise();
    Settings.AdLength = 5;
    Apply();
    Recorder rewarded(AdMediationSdk::Rewarded());
    Recorder inter(AdMediationSdk::Interstitial());
    AdMediationSdk::LoadRewardedAd("rw");
    AdMediationSdk::LoadInterstitial("in");
    Step();
    AdMediationSdk::ShowRewardedAd("rw");
    // Asked in the same frame as the rewarded ad. The interstitial is loaded, so its failure comes
    // from the screen being taken.
    AdMediationSdk::ShowInterstitial("in");
    Step();
    EXPECT_EQ(inter.Events.back(), "display failed");
    EXPECT_EQ(AdScreen::Current()->Kind, "rewarded");
}

TEST_F(AdMediationSdkTest, FillFollowsTheRateAndTheSeed) {
    Initialise();
    auto draws = [this](unsigned seed, double fill) {
        Settings.Seed = seed;
        Settings.Fill = fill;
        // Restarts the draws from the seed. Without it a second call with the same seed would go
        // on in the sequence and not repeat it.
        engine::sdk::Sdk::ResetForTests(Settings);
        std::string outcome;
        for (int i = 0; i < 40; ++i) outcome += engine::sdk::SdkScheduler::DrawFill() ? '1' : '0';
        return outcome;
    };
    EXPECT_EQ(draws(3, 0.5), draws(3, 0.5)) << "deterministic per seed";
    EXPECT_NE(draws(3, 0.5), draws(4, 0.5));
    EXPECT_EQ(draws(3, 0), std::string(40, '0'));
    EXPECT_EQ(draws(3, 1), std::string(40, '1'));
    std::string half = draws(9, 0.5);
    // At a rate of 0.5 about 20 of 40 draws fill. The bounds accept 9 to 31, wide enough to test
    // the rate without tying the test to one sequence.
    EXPECT_GT(std::count(half.begin(), half.end(), '1'), 8);
    EXPECT_LT(std::count(half.begin(), half.end(), '1'), 32);
}

TEST_F(AdMediationSdkTest, ALoadWithoutFillFailsAndCanBeAskedAgain) {
    Initialise();
    Recorder rec(AdMediationSdk::Interstitial());
    // Forced results are used in order: the first load finds no ad and the second does.
    AdMediationSdk::ForTests().FillResults = {false, true};
    AdMediationSdk::LoadInterstitial("in");
    Step();
    EXPECT_FALSE(AdMediationSdk::IsInterstitialReady("in"));
    AdMediationSdk::LoadInterstitial("in");
    Step();
    EXPECT_TRUE(AdMediationSdk::IsInterstitialReady("in"));
    EXPECT_EQ(rec.Events, (std::vector<std::string>{"load failed", "loaded"}));
    // Counts requests, not successes, so the failed load is included.
    EXPECT_EQ(AdMediationSdk::LoadRequestCount("in"), 2);
}

TEST_F(AdMediationSdkTest, EventsComeFromAnotherThreadWhenAsked) {
    Initialise();
    Settings.BackgroundCallbacks = true;
    Apply();
    Recorder rec(AdMediationSdk::Rewarded());
    AdMediationSdk::LoadRewardedAd("rw");
    Step();
    // Recorder has no lock, so the list is read after Step has returned and the event has been
    // delivered.
    ASSERT_EQ(rec.Events, (std::vector<std::string>{"loaded"}));
    // A count of 0 for the test's own thread means that the handler ran elsewhere.
    EXPECT_EQ(rec.Threads.count(std::this_thread::get_id()), 0u);
}

TEST_F(AdMediationSdkTest, TheBannerPaysOnceItIsLoadedAndShown) {
    Initialise();
    std::vector<std::string> events;
    auto& banner = AdMediationSdk::Banner();
    banner.OnAdLoadedEvent.Add([&](std::string, AdInfo) { events.push_back("loaded"); });
    banner.OnAdRevenuePaidEvent.Add([&](std::string, AdInfo info) { events.push_back("revenue " + info.AdFormat); });
    AdMediationSdk::CreateBanner("bn", engine::sdk::AdViewPosition::BottomCenter);
    // Asked before the load is done. The request is remembered, and the banner appears once the
    // load has finished, without a second call.
    AdMediationSdk::ShowBanner("bn");
    EXPECT_FALSE(AdMediationSdk::IsBannerShowing("bn")) << "not loaded yet";
    Step();
    EXPECT_TRUE(AdMediationSdk::IsBannerShowing("bn"));
    // Hiding and showing the same loaded banner again must add neither a load nor a second revenue
    // event.
    AdMediationSdk::HideBanner("bn");
    AdMediationSdk::ShowBanner("bn");
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "revenue BANNER"}));
}

}  // namespace
