#include <thread>

#include "engine/core/World.h"
#include "services/AdsRewardID.h"
#include "services/GameAnalytic.h"
#include "services/ServicesFixture.h"

namespace {

using engine::sdk::AdMediationSdk;
using engine::sdk::AdScreen;

class AdsManagerTest : public ServicesFixture {
protected:
    void SetUp() override {
        // The base set-up clears the analytics flag and applies the settings, so it has to run
        // before the start-up. Analytics comes up before any ads manager because events such as
        // i_reward are dropped while the flag is false.
        ServicesFixture::SetUp();
        StartAnalytics();
        ASSERT_TRUE(AnalyticsExecute::isAnalyticsInitialized);
    }
};

TEST_F(AdsManagerTest, StartUpLoadsBothFormatsAndShowsTheBanner) {
    AdsManager* ads = StartAds();
    EXPECT_TRUE(ads->IsVideoAvailable());
    EXPECT_TRUE(ads->IsInterAvailable());
    EXPECT_TRUE(AdMediationSdk::IsBannerShowing("bn"));
    // The counts are exact, so a second such event for either format within the three start-up
    // frames fails the test.
    EXPECT_EQ(Count(Attribution(), "af_rewarded_api_called"), 1);
    EXPECT_EQ(Count(Attribution(), "af_inters_api_called"), 1);
    EXPECT_TRUE(Logged("Banner ad loaded"));
}

TEST_F(AdsManagerTest, ARewardedVideoPaysWhenTheRewardArrivesBeforeOrAfterItCloses) {
    for (bool rewardAfterHidden : {false, true}) {
        engine::sdk::Sdk::ResetForTests(Settings);
        AdMediationSdk::ForTests().RewardAfterHidden = rewardAfterHidden;
        // The counts below expect exactly one event per pass, so each pass starts with empty logs.
        // Lines left by the first pass would otherwise be counted again in the second.
        for (const char* file : {engine::sdk::JsonLineLog::AnalyticsFile, engine::sdk::JsonLineLog::AttributionFile})
            std::filesystem::remove(DataDir() + "/" + file);
        AdsManager* ads = StartAds();
        std::vector<int> paid;
        std::vector<bool> shows;
        ads->AdsShowCallback.AddListener([&](bool on) { shows.push_back(on); });
        ads->ShowRewardVideo(AdsRewardID::WinReward, [&](int id) { paid.push_back(id); });
        // No frame has run since the request, so this shows that payment is not made inside
        // ShowRewardVideo itself.
        EXPECT_TRUE(paid.empty());
        WatchToTheEnd();
        // WinReward has id 8, and the same number appears below as AdsSuccess in the WatchAds
        // event. Comparing the whole list also catches a second payment, which matters because the
        // reward and the close arrive in either order.
        EXPECT_EQ(paid, (std::vector<int>{8})) << rewardAfterHidden;
        EXPECT_EQ(shows, (std::vector<bool>{true, false}));
        EXPECT_FALSE(ads->IsAdsShowing());
        auto lines = ReadLines(engine::sdk::JsonLineLog::AnalyticsFile);
        auto watch = std::find_if(lines.begin(), lines.end(), [](auto& l) { return l["name"] == "WatchAds"; });
        ASSERT_NE(watch, lines.end());
        EXPECT_EQ((*watch)["params"], nlohmann::json::parse(R"({"AdsSuccess":8})"));
        EXPECT_EQ(Count(Analytics(), "i_reward"), 1);
        for (const char* e : {"af_rewarded_ad_eligible", "af_rewarded_ad_displayed"}) EXPECT_EQ(Count(Attribution(), e), 1) << e;
        // The close makes the manager ask for a new video; this extra frame gives that load time
        // to answer.
        Step();
        EXPECT_TRUE(ads->IsVideoAvailable()) << "reloaded after hiding";
        // Removes this pass's manager before the next StartAds creates another, so two managers
        // never answer the same SDK events.
        engine::World::Get().Clear();
    }
}

TEST_F(AdsManagerTest, WithOnlyAnInterstitialTheInterstitialPaysWhenItCloses) {
    // The scripted list holds one answer and the rewarded load takes it, so the test depends on
    // the manager asking for the rewarded video before the interstitial.
    AdMediationSdk::ForTests().FillResults = {false};  // the first rewarded load
    // With a delay of 100 s, StartAds returns before either load has answered. At 100.1 s the
    // rewarded load has failed and the interstitial has filled, while a retry begun after that
    // failure would need about another 100 s.
    Settings.LoadDelay = 100;
    AdsManager* ads = StartAds();
    StepSeconds(100.1);  // the interstitial fills; the rewarded retry is still on its way
    ASSERT_FALSE(ads->IsVideoAvailable());
    ASSERT_TRUE(ads->IsInterAvailable());
    AdsCapping::IsCanShowInter = false;  // the fallback ignores capping
    std::vector<int> paid;
    ads->ShowRewardVideo(AdsRewardID::Revive, [&](int id) { paid.push_back(id); });
    ASSERT_TRUE(AdScreen::Current());
    EXPECT_EQ(AdScreen::Current()->Kind, "interstitial");
    // An interstitial brings no reward event, so two frames on screen must not pay. The close is
    // the signal, and the callback then gets 7, the id of Revive.
    Step(2);
    EXPECT_TRUE(paid.empty()) << "pays at the close";
    AdScreen::Close();
    Step();
    EXPECT_EQ(paid, (std::vector<int>{7}));
    auto names = Analytics();
    EXPECT_EQ(Count(names, "i_inter_reward"), 1);
    // One interstitial gives two i_inter events but a single i_inter_reward, so i_inter is not a
    // count of ads shown.
    EXPECT_EQ(Count(names, "i_inter"), 2) << "at display and at close";
    EXPECT_EQ(Count(names, "WatchAds"), 0);
    EXPECT_EQ(Count(Attribution(), "af_inters_ad_eligible"), 1);
}

TEST_F(AdsManagerTest, WithNothingReadyNothingHappens) {
    Settings.Fill = 0;
    AdsManager* ads = StartAds();
    bool paid = false;
    ads->ShowRewardVideo(AdsRewardID::TimeUp, [&](int) { paid = true; });
    StepSeconds(1);
    EXPECT_FALSE(AdScreen::Current());
    EXPECT_FALSE(paid);
    EXPECT_EQ(Count(Analytics(), "i_inter"), 0);
    // Timers are looked up by name, so these strings must match the names under which the manager
    // schedules its retries.
    EXPECT_TRUE(ads->IsInvoking("CheckLoadReward")) << "the retry timers are armed";
    EXPECT_TRUE(ads->IsInvoking("CheckLoadInters"));
}

TEST_F(AdsManagerTest, AVideoClosedBeforeItsRewardPaysNothingAndLoadsAgain) {
    // The video needs 5 s to earn its reward and EarlyClose lets it be closed sooner. It is closed
    // at 1 s, and the 6 s that follow run past the full length, so a reward still pending from the
    // closed ad would show up.
    Settings.AdLength = 5;
    Settings.EarlyClose = true;
    AdsManager* ads = StartAds();
    // Taken after StartAds, so the start-up load is already included and a higher count later
    // means a new request.
    int before = AdMediationSdk::LoadRequestCount("rw");
    bool paid = false;
    ads->ShowRewardVideo(AdsRewardID::Revive, [&](int) { paid = true; });
    StepSeconds(1);
    AdScreen::Close();
    StepSeconds(6);
    EXPECT_FALSE(paid);
    EXPECT_GT(AdMediationSdk::LoadRequestCount("rw"), before);
    EXPECT_TRUE(ads->IsVideoAvailable());
}

TEST_F(AdsManagerTest, AVideoThatFailsToDisplayCallsTheFailureCallback) {
    AdsManager* ads = StartAds();
    std::vector<int> failed;
    ads->RewardFailedCallback = [&](int id) { failed.push_back(id); };
    // Set after StartAds and good for one show. The failure callback receives 4, the id of
    // LuckyWheel, while the reward callback stays silent.
    AdMediationSdk::ForTests().FailNextShows = 1;
    bool paid = false;
    ads->ShowRewardVideo(AdsRewardID::LuckyWheel, [&](int) { paid = true; });
    Step(2);
    EXPECT_EQ(failed, (std::vector<int>{4}));
    EXPECT_FALSE(paid);
    EXPECT_TRUE(ads->IsVideoAvailable()) << "loaded again";
}

TEST_F(AdsManagerTest, ARequestWithoutACallbackPaysThroughThePreviousOne) {
    AdsManager* ads = StartAds();
    std::vector<int> paid;
    ads->ShowRewardVideo(AdsRewardID::BuySkin, [&](int id) { paid.push_back(id); });
    WatchToTheEnd();
    Step();
    // A null callback does not clear the stored one, so the lambda passed for BuySkin is called
    // again, now with DailyReward's id. The list therefore reads 1, then 3.
    ads->ShowRewardVideo(AdsRewardID::DailyReward, nullptr);
    WatchToTheEnd();
    EXPECT_EQ(paid, (std::vector<int>{1, 3}));
}

TEST_F(AdsManagerTest, BreakInterstitialsAreCappedAndOffWithRemoveAds) {
    struct Case {
        double SecondsLater;
        bool RemoveAds;
        int Shown;
    };
    // The capping interval is 30 s. A second break after 20 s is refused, leaving one shown; after
    // 31 s it is allowed, making two. With ads removed neither break appears, however long the
    // wait.
    const Case cases[] = {{20, false, 1}, {31, false, 2}, {31, true, 0}};
    for (const Case& c : cases) {
        engine::sdk::Sdk::ResetForTests(Settings);
        // Set before StartAds so that it already holds during start-up, when the banner would
        // otherwise come up.
        VexSave::VexConfig.IsRemoveAds = c.RemoveAds;
        auto* capping = engine::GameObject::Create("Capping")->AddComponent<AdsCapping>();
        capping->Time = 30;
        AdsManager* ads = StartAds();
        int shown = 0;
        // The listener hears true at display and false at close. Adding the flag as 1 or 0 counts
        // the displays alone.
        ads->AdsInterShowCallback.AddListener([&](bool on) { shown += on; });
        int loads = AdMediationSdk::LoadRequestCount("in");
        ads->ShowInter();
        WatchToTheEnd();
        StepSeconds(c.SecondsLater);
        ads->ShowInter();
        WatchToTheEnd();
        EXPECT_EQ(shown, c.Shown) << c.SecondsLater << " s, remove-ads " << c.RemoveAds;
        if (c.RemoveAds) {
            EXPECT_EQ(AdMediationSdk::LoadRequestCount("in"), loads) << "no load requested";
            EXPECT_FALSE(AdMediationSdk::IsBannerShowing("bn"));
        }
        engine::World::Get().Clear();
        VexSave::VexConfig.IsRemoveAds = false;
    }
}

TEST_F(AdsManagerTest, CappingThatIgnoresNeverWithdrawsThePermission) {
    auto* capping = engine::GameObject::Create("Capping")->AddComponent<AdsCapping>();
    capping->IsIgnore = true;
    // Asks for the interval to begin at start, which would withdraw the permission; IsIgnore has
    // to win over it. Once IsIgnore is cleared, the same Capping call does withdraw it, and
    // ResetCapping gives it back without any waiting.
    capping->IsCappingWhenStart = true;
    Step();
    EXPECT_TRUE(AdsCapping::IsCanShowInter);
    capping->Capping();
    EXPECT_TRUE(AdsCapping::IsCanShowInter);
    capping->IsIgnore = false;
    capping->Capping();
    EXPECT_FALSE(AdsCapping::IsCanShowInter);
    capping->ResetCapping();
    EXPECT_TRUE(AdsCapping::IsCanShowInter);
}

TEST_F(AdsManagerTest, EveryImpressionIsReportedToAnalyticsAndAttribution) {
    Settings.Revenue = 0.0125;
    Settings.MediationPlatform = "AdMediation";
    Settings.NetworkName = "Net";
    AdsManager* ads = StartAds();
    ads->ShowRewardVideo(AdsRewardID::Revive, nullptr);
    WatchToTheEnd();
    auto lines = ReadLines(engine::sdk::JsonLineLog::AnalyticsFile);
    std::vector<nlohmann::json> impressions;
    for (auto& l : lines)
        if (l["name"] == "ad_impression_abi" || l["name"] == "ad_impression") impressions.push_back(l);
    ASSERT_GE(impressions.size(), 2u);
    // The banner and other formats may report impressions too, so the rewarded one is found by its
    // format and not by its position. The search returns the first match, which is how the name
    // check below proves the order of the two events.
    auto rewarded = std::find_if(impressions.begin(), impressions.end(), [](auto& l) { return l["params"]["ad_format"] == "REWARDED"; });
    ASSERT_NE(rewarded, impressions.end());
    EXPECT_EQ((*rewarded)["name"], "ad_impression_abi") << "the _abi event comes first";
    EXPECT_EQ((*rewarded)["params"], nlohmann::json::parse(R"({"ad_platform":"AdMediation","ad_source":"Net",
        "ad_unit_name":"rw","ad_format":"REWARDED","value":0.0125,"currency":"USD"})"));
    auto att = ReadLines(engine::sdk::JsonLineLog::AttributionFile);
    auto revenue = std::find_if(att.begin(), att.end(), [](auto& l) {
        return l["name"] == "ad_revenue" && l["params"]["additional"]["ad_format"] == "REWARDED";
    });
    ASSERT_NE(revenue, att.end());
    EXPECT_EQ((*revenue)["params"]["mediation_network"], "AdMediation");
    // The attribution payload differs from the analytics one: value is a string here and a number
    // there, and ad_platform starts with a small letter although mediation_network keeps the
    // capital.
    EXPECT_EQ((*revenue)["params"]["additional"], nlohmann::json::parse(R"({"ad_format":"REWARDED","ad_platform":"adMediation",
        "ad_source":"Net","ad_unit_name":"rw","currency":"USD","placement":"","value":"0.0125"})"));
}

TEST_F(AdsManagerTest, AFailingAttributionSdkDoesNotStopTheAdFlow) {
    AdsManager* ads = StartAds();
    // Switched on after StartAds, so the failures hit the events sent around the video and not
    // those of the start-up. Each must be caught and logged before it can reach the payment.
    AdMediationSdk::ForTests().ThrowOnAttribution = true;
    bool paid = false;
    ads->ShowRewardVideo(AdsRewardID::Revive, [&](int) { paid = true; });
    WatchToTheEnd();
    EXPECT_TRUE(paid);
    EXPECT_TRUE(Logged("attribution SDK failure"));
}

TEST_F(AdsManagerTest, EventsFromAnotherThreadAreHandledOnTheMainThread) {
    Settings.BackgroundCallbacks = true;
    AdsManager* ads = StartAds();
    Step(2);  // handed-over events land one frame later
    ASSERT_TRUE(ads->IsVideoAvailable());
    // A default thread id stands for no thread, so while it still equals std::thread::id() the
    // callback has not run. The first frame only queues the events, and the second runs the
    // callback on the thread that steps the frames.
    std::thread::id paidOn;
    ads->ShowRewardVideo(AdsRewardID::Revive, [&](int) { paidOn = std::this_thread::get_id(); });
    Step();
    EXPECT_EQ(paidOn, std::thread::id()) << "not yet: queued for the next frame";
    Step();
    EXPECT_EQ(paidOn, std::this_thread::get_id());
}

TEST_F(AdsManagerTest, EventsAfterTheManagerIsGoneTouchNothing) {
    // The reward falls due after 1 s, by which time the manager has been destroyed. The wait of
    // 1.1 s and the close then raise the events it would have handled.
    Settings.AdLength = 1;
    AdsManager* ads = StartAds();
    bool paid = false;
    ads->ShowRewardVideo(AdsRewardID::Revive, [&](int) { paid = true; });
    engine::World::Get().Destroy(ads->gameObject());
    Step();
    StepSeconds(1.1);
    engine::sdk::AdScreen::Close();
    Step();
    EXPECT_FALSE(paid);
    // A count of zero shows that the handlers were really removed, not merely that they did
    // nothing when called.
    EXPECT_EQ(AdMediationSdk::Rewarded().OnAdReceivedRewardEvent.Count(), 0u) << "its handlers are gone";
}

TEST_F(AdsManagerTest, AdsOffStartsNothing) {
    Settings.AdsOff = true;
    AdsManager* ads = StartAds();
    EXPECT_FALSE(AdMediationSdk::IsInitialized());
    EXPECT_FALSE(ads->IsVideoAvailable());
    // The callback itself fails the test if it is ever called, so no flag is needed.
    ads->ShowRewardVideo(AdsRewardID::Revive, [](int) { FAIL(); });
    ads->ShowInter();
    Step(2);
    EXPECT_FALSE(AdScreen::Current());
}

TEST_F(AdsManagerTest, EmptyAdUnitIdsAreTakenFromTheSettings) {
    Settings.RewardAdUnit = "reward-from-settings";
    auto* go = engine::GameObject::Create("Ads");
    // The object stays inactive while the ids and settings are put in place, so the manager wakes
    // with them already set. AdRewardId is left empty and gets filled in, while AdInterId keeps
    // its own value although the settings offer "in".
    go->SetActive(false);
    auto* ads = go->AddComponent<AdsManager>();
    ads->AdInterId = "scene-inter";
    Apply();
    go->SetActive(true);
    Step(3);
    EXPECT_EQ(ads->AdRewardId, "reward-from-settings");
    EXPECT_EQ(ads->AdInterId, "scene-inter");
    EXPECT_TRUE(AdMediationSdk::IsRewardedAdReady("reward-from-settings"));
}

}  // namespace
