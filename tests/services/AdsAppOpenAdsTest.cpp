/*
 * Takes the app-open ad component through launches, returns from the background, closes and failed
 * loads. Launch builds and starts a component, ComeBack or RaiseAppState produces the foreground
 * event, and the ad follows only after a delay, so tests step about 1.6 s before they look at
 * AdScreen. Two kinds of time are involved: an ad's age follows the clock, which tests set by
 * hand, while the capping and the delays pass with stepped frames. The session count lives in
 * PlayerPrefs and outlasts a cleared world.
 */
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/AdNetworkSdk.h"
#include "services/AdsAppOpenAds.h"
#include "services/AdsRewardID.h"
#include "services/ServicesFixture.h"

namespace {

using engine::sdk::AdScreen;

class AdsAppOpenAdsTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Settings.AppOpenAdUnit = "ao";
        // Long enough for an ad to stay up while a test looks at it. Some tests close it well
        // before the 3 s are over, hence EarlyClose.
        Settings.AdLength = 3;
        Settings.EarlyClose = true;
        Apply();
    }
    // One launch of the game: a new app-open component, started.
    AdsAppOpenAds* Launch(int sessionActive = 2, int cappingTime = 60) {
        Apply();
        auto* go = engine::GameObject::Create("AppOpen");
        // Kept inactive while the fields are set, so the component does not start with its default
        // values.
        go->SetActive(false);
        auto* ads = go->AddComponent<AdsAppOpenAds>();
        // The launch shows an ad by itself once open_session has reached this number: with 2 the
        // first launch only loads, with 1 it shows at once. Tests pass 99 to keep the launch quiet
        // and trigger the ad themselves.
        ads->SessionActive = sessionActive;
        ads->CappingTime = cappingTime;
        go->SetActive(true);
        // Tests expect an ad straight after Launch, so these frames must cover both the
        // component's start and a load without delay.
        Step(2);
        return ads;
    }
    static bool AppOpenOnScreen() { return AdScreen::Current() && AdScreen::Current()->Kind == "app-open"; }
    static void CloseAd() {
        AdScreen::Close();
        Step();
    }
    static void ComeBack() {
        engine::Application::NotifyPause(true);
        engine::Application::NotifyPause(false);
    }
};

TEST_F(AdsAppOpenAdsTest, TheFirstLaunchOnlyLoadsLaterLaunchesShowAtOnce) {
    AdsAppOpenAds* first = Launch();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("open_session"), 1);
    EXPECT_FALSE(first->IsCanOpen());
    EXPECT_TRUE(first->IsAdAvailable()) << "loaded, kept for later";
    EXPECT_FALSE(AppOpenOnScreen());
    // Ends the first run of the game: objects and SDK state go, PlayerPrefs stay, so the next
    // Launch counts on from 1 to 2.
    engine::World::Get().Clear();
    engine::sdk::Sdk::ResetForTests(Settings);

    StartAnalytics();
    AdsAppOpenAds* second = Launch();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("open_session"), 2);
    EXPECT_TRUE(second->IsCanOpen());
    EXPECT_TRUE(AppOpenOnScreen());
    Step();
    EXPECT_EQ(Count(Analytics(), "i_open_ads"), 1);
    EXPECT_TRUE(Logged("App open ad full screen content opened."));
}

TEST_F(AdsAppOpenAdsTest, ReturningSoonAfterAMediationAdShowsNothing) {
    struct Case {
        double ClosedBefore;  // seconds between the mediation ad closing and the return
        bool Shown;
    };
    // The limit lies between the two cases: a return 0.1 s (6 frames) after the close is ignored,
    // one after 0.3 s (18 frames) brings the ad.
    for (Case c : {Case{0.1, false}, Case{0.3, true}}) {
        engine::sdk::Sdk::ResetForTests(Settings);
        AdsManager* manager = StartAds();
        // open_session goes on counting through the loop and reaches 2 in the second pass, where
        // the default of 2 would open an ad at launch; 99 rules that out.
        AdsAppOpenAds* ads = Launch(99);
        ASSERT_TRUE(ads->IsAdAvailable());
        manager->ShowRewardVideo(AdsRewardID::Revive, nullptr);
        // Just over the ad length of 3 s, so the video has played to its end before it is closed.
        StepSeconds(3.1);
        AdScreen::Close();
        Step();
        ASSERT_FALSE(AdScreen::Current());
        // The component still remembers the mediation ad although the screen is already empty; the
        // cases depend on this memory.
        ASSERT_TRUE(ads->IsMediationShow());
        StepSeconds(c.ClosedBefore);
        ComeBack();
        StepSeconds(1.55);
        EXPECT_EQ(AppOpenOnScreen(), c.Shown) << c.ClosedBefore;
        engine::World::Get().Clear();
    }
}

TEST_F(AdsAppOpenAdsTest, NoSecondAdWithinTheCappingTime) {
    AdsAppOpenAds* ads = Launch(99, 60);
    ComeBack();
    StepSeconds(1.6);
    ASSERT_TRUE(AppOpenOnScreen());
    CloseAd();
    Step(2);
    // With the next ad in hand, the refusal that follows can only be blamed on the capping, not on
    // a missing ad.
    ASSERT_TRUE(ads->IsAdAvailable()) << "the next one is loaded";
    ComeBack();
    StepSeconds(1.6);
    EXPECT_FALSE(AppOpenOnScreen());
    // Together with the 1.6 s and the few frames before it, this puts the next return more than 60
    // s after the first ad closed.
    StepSeconds(60);
    ComeBack();
    StepSeconds(1.6);
    EXPECT_TRUE(AppOpenOnScreen()) << "after the cool-down";
}

TEST_F(AdsAppOpenAdsTest, AnAdOlderThanFourHoursIsNotShown) {
    AdsAppOpenAds* ads = Launch(99);
    ASSERT_TRUE(ads->IsAdAvailable());
    // The ad was loaded at Now, so its age is 14399 s here and 14401 s below, one second to either
    // side of the four hours. Only the clock moves; no frame runs in between.
    engine::Clock::SetFixedLocal(Now.AddSeconds(4 * 3600 - 1));
    EXPECT_TRUE(ads->IsAdAvailable());
    engine::Clock::SetFixedLocal(Now.AddSeconds(4 * 3600 + 1));
    EXPECT_FALSE(ads->IsAdAvailable());
    ads->ShowAdIfAvailable();
    Step();
    EXPECT_FALSE(AppOpenOnScreen());
    EXPECT_TRUE(Logged("App open ad is not ready yet."));
}

TEST_F(AdsAppOpenAdsTest, RemoveAdsAndGoingToTheBackgroundShowNothing) {
    AdsAppOpenAds* ads = Launch(99);
    engine::Application::NotifyPause(true);
    // Longer than the 1.6 s after which a return shows its ad, so a delayed show would have
    // appeared by now.
    StepSeconds(2);
    EXPECT_FALSE(AppOpenOnScreen());
    VexSave::VexConfig.IsRemoveAds = true;
    ads->ShowAdIfAvailable();
    Step();
    EXPECT_FALSE(AppOpenOnScreen());
}

TEST_F(AdsAppOpenAdsTest, TheStateEventFromAnotherThreadActsOnTheMainThread) {
    Launch(99);
    std::thread platform([] { engine::sdk::AdNetworkSdk::RaiseAppState(engine::sdk::AppState::Foreground); });
    platform.join();
    // The message is there right after the join, before any frame has run, while the ad itself
    // waits for the frames stepped below.
    EXPECT_TRUE(Logged("App State is Foreground"));
    EXPECT_FALSE(AppOpenOnScreen());
    StepSeconds(1.6);
    EXPECT_TRUE(AppOpenOnScreen());
}

TEST_F(AdsAppOpenAdsTest, ClosingDropsTheShownAdNotTheNextOne) {
    Settings.LoadDelay = 0.5;
    AdsAppOpenAds* ads = Launch(1);
    // The first ad arrives after about 0.5 s and, with SessionActive at 1, opens at once.
    StepSeconds(0.6);
    ASSERT_TRUE(AppOpenOnScreen());
    StepSeconds(1);  // opened loads the next ad, which arrives while this one plays
    ASSERT_TRUE(ads->IsAdAvailable());
    // With the second above, the ad has now been up for at least 3.5 s, more than its length of 3
    // s.
    StepSeconds(2.5);
    CloseAd();
    // A close handler that dropped whichever ad the component currently holds would lose the newer
    // one and fail here.
    EXPECT_TRUE(ads->IsAdAvailable()) << "the fresh ad is kept";
    EXPECT_TRUE(Logged("App open ad full screen content closed."));
}

TEST_F(AdsAppOpenAdsTest, AFailedLoadIsLoggedAndNotRetried) {
    Settings.Fill = 0;
    AdsAppOpenAds* ads = Launch();
    // Gives a retry several seconds to show up in the request count, which must stay at 1.
    StepSeconds(5);
    EXPECT_FALSE(ads->HasAd());
    EXPECT_TRUE(Logged("app open ad failed to load an ad with error : "));
    EXPECT_EQ(engine::sdk::AdNetworkSdk::LoadRequestCount(), 1);
}

TEST_F(AdsAppOpenAdsTest, OffCountsTheSessionButLoadsNothing) {
    // Built by hand because Launch has no parameter for IsOff, and the flag must be set before
    // activation starts the component.
    auto* go = engine::GameObject::Create("AppOpen");
    go->SetActive(false);
    go->AddComponent<AdsAppOpenAds>()->IsOff = true;
    go->SetActive(true);
    Step(3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("open_session"), 1);
    EXPECT_EQ(engine::sdk::AdNetworkSdk::LoadRequestCount(), 0);
}

}  // namespace
