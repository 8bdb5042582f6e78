/*
 * Checks which game events reach the analytics log, depending on how the start-up went.
 * AnalyticsExecute runs the dependency check and sets isAnalyticsInitialized; some GameAnalytic
 * operations wait for that flag and drop their event while it is false, while others send
 * regardless. The tests vary the status, the delay and SDK failures, then read the event names
 * back in order. Further tests cover the messaging handlers and the start of the attribution SDK.
 */
#include "engine/core/World.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/SdkTestControl.h"
#include "engine/sdk/MessagingSdk.h"
#include "services/AdsRewardID.h"
#include "services/AttributionManager.h"
#include "services/GameAnalytic.h"
#include "services/ServicesFixture.h"

namespace {

using AnalyticsTest = ServicesFixture;

TEST_F(AnalyticsTest, EveryOperationSendsItsOneEvent) {
    StartAnalytics();
    GameContext::PlayId = 12;
    struct Case {
        // A plain function pointer takes the static operations directly, and a lambda without
        // captures converts to it, which lets the rows with an argument fix its value.
        void (*Send)();
        const char* Name;
    };
    const Case cases[] = {
        {&GameAnalytic::Play, "Play_12"},
        {&GameAnalytic::Win, "Win_12"},
        {&GameAnalytic::Lose, "Lose_12"},
        {[] { GameAnalytic::Die(5); }, "Die_5"},
        {&GameAnalytic::TimeUp, "TimeUp_12"},
        {&GameAnalytic::InterAds, "i_inter"},
        {&GameAnalytic::InterShowError, "i_inter_error"},
        {&GameAnalytic::InterRewardAds, "i_inter_reward"},
        {&GameAnalytic::RewardAds, "i_reward"},
        {&GameAnalytic::OpenAds, "i_open_ads"},
        {&GameAnalytic::InterLoadError, "i_inter_load_error"},
        {&GameAnalytic::BannerAds, "i_banner"},
        {[] { GameAnalytic::RewardBackFillAds(0); }, "i_reward_bf"},
        {[] { GameAnalytic::RewardBackFillAds(1); }, "i_reward_bf_m"},
        {[] { GameAnalytic::RewardBackFillAds(2); }, "i_reward_bf_ap"},
        {&GameAnalytic::AdsBackFillInter, "i_back_fill"},
        {&GameAnalytic::AdsBackFillInter_Medium, "i_back_fill_m"},
        {&GameAnalytic::AdsBackFillInter_AllPrice, "i_back_fill_ap"},
        {&GameAnalytic::Rate5, "rate_5"},
        {&GameAnalytic::RateSmall, "rate_small"},
    };
    for (const Case& c : cases) {
        size_t before = Analytics().size();
        c.Send();
        auto names = Analytics();
        // Compared with the size just before the call, so a row that sends nothing or sends twice
        // is caught under its own name.
        ASSERT_EQ(names.size(), before + 1) << c.Name;
        EXPECT_EQ(names.back(), c.Name);
    }
    size_t before = Analytics().size();
    // Levels 0, 1 and 2 have event names; 3 and -1 lie just outside on either side.
    GameAnalytic::RewardBackFillAds(3);
    GameAnalytic::RewardBackFillAds(-1);
    EXPECT_EQ(Analytics().size(), before) << "other levels send nothing";
}

TEST_F(AnalyticsTest, AFailedDependencyCheckDropsTheWaitingEventsOnly) {
    Settings.AnalyticsDependency = "UnavailableMissing";
    AnalyticsExecute* analytics = StartAnalytics();
    EXPECT_FALSE(AnalyticsExecute::isAnalyticsInitialized);
    EXPECT_EQ(analytics->Status(), engine::sdk::DependencyStatus::UnavailableMissing);
    EXPECT_TRUE(Logged("UnavailableMissing"));
    GameContext::PlayId = 12;
    GameAnalytic::InterAds();
    GameAnalytic::WatchAds(AdsRewardID::Revive);
    GameAnalytic::Play();
    GameAnalytic::RewardAds();
    // InterAds and RewardAds wait for the flag and are dropped, while WatchAds and Play go out in
    // spite of the failed check.
    EXPECT_EQ(Analytics(), (std::vector<std::string>{"WatchAds", "Play_12"}));
}

TEST_F(AnalyticsTest, WaitingEventsBeforeTheCheckAnswersAreLost) {
    Settings.AnalyticsCheckDelay = 1;
    Apply();
    // Created directly because StartAnalytics would run two frames first. The first InterAds here
    // comes before any frame, with the check still 1 s from its answer, and it is not kept for
    // later: the log ends with one i_inter, not two.
    engine::GameObject::Create("AnalyticsExecute")->AddComponent<AnalyticsExecute>();
    GameAnalytic::InterAds();
    StepSeconds(1.1);
    ASSERT_TRUE(AnalyticsExecute::isAnalyticsInitialized);
    EXPECT_TRUE(engine::sdk::AnalyticsSdk::IsCollectionEnabled());
    EXPECT_TRUE(Logged("Enabling data collection."));
    GameAnalytic::InterAds();
    EXPECT_EQ(Analytics(), (std::vector<std::string>{"i_inter"}));
}

TEST_F(AnalyticsTest, AFailingSdkIsLoggedAndPlayGoesOn) {
    StartAnalytics();
    // Set after the start-up has succeeded, so the exceptions come from the sends themselves.
    // GameAnalytic has to catch and log them, since game code calls it in the middle of play.
    engine::sdk::SdkTestControl::Get().ThrowOnAnalytics = true;
    EXPECT_NO_THROW(GameAnalytic::Play());
    EXPECT_NO_THROW(GameAnalytic::WatchAds(3));
    EXPECT_TRUE(Logged("analytics SDK failure"));
    EXPECT_TRUE(Analytics().empty());
}

TEST_F(AnalyticsTest, AFailingStartUpLeavesTheWaitingEventsOff) {
    engine::sdk::SdkTestControl::Get().ThrowOnAnalytics = true;
    StartAnalytics();
    EXPECT_FALSE(AnalyticsExecute::isAnalyticsInitialized);
    // The SDK works again from here, so the empty log shows that the flag left false by the
    // start-up holds the event back, not a fresh exception.
    engine::sdk::SdkTestControl::Get().ThrowOnAnalytics = false;
    GameAnalytic::InterAds();
    EXPECT_TRUE(Analytics().empty());
}

TEST_F(AnalyticsTest, MessagingHandlersGoWithTheirObject) {
    AnalyticsExecute* analytics = StartAnalytics();
    // The events are static and outlive the component, so handlers left behind would be called for
    // a destroyed object.
    EXPECT_EQ(engine::sdk::MessagingSdk::MessageReceived().Count(), 1u);
    EXPECT_EQ(engine::sdk::MessagingSdk::TokenReceived().Count(), 1u);
    engine::World::Get().Destroy(analytics->gameObject());
    Step();
    EXPECT_EQ(engine::sdk::MessagingSdk::MessageReceived().Count(), 0u);
    EXPECT_EQ(engine::sdk::MessagingSdk::TokenReceived().Count(), 0u);
}

TEST_F(AnalyticsTest, AttributionStartsWithTheKeyOfTheSettingsAndNeverWritesIt) {
    Settings.AttributionDevKey = "SECRET-DEV";
    Apply();
    auto* attribution = engine::GameObject::Create("Attribution")->AddComponent<AttributionManager>();
    Step();
    EXPECT_TRUE(engine::sdk::AttributionSdk::IsStarted());
    EXPECT_EQ(attribution->Key, "SECRET-DEV");
    // Searches for the first part of the key, so a shortened or partly masked key in the log is
    // caught as well.
    EXPECT_FALSE(Logged("SECRET"));
}

}  // namespace
