/*
 * Exercises the simulated ad network, analytics, attribution, store review and sign-in through
 * their static entry points. A test that needs other conditions edits the fixture's Settings,
 * makes them current with Apply or ResetForTests, starts a request and then steps frames by hand
 * until the callback has run. Callbacks write into locals captured by reference, so the frames
 * must be stepped inside the test body that owns them. Results are read from those locals, from
 * AdScreen, or from the JSON lines that the event logs leave behind.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/sdk/AdNetworkSdk.h"
#include "engine/sdk/AdScreen.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/AppOpenAd.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/GameServicesSdk.h"
#include "engine/sdk/InterstitialAd.h"
#include "engine/sdk/StoreReview.h"
#include "sdk/SdkFixture.h"

namespace {

using engine::sdk::AdNetworkError;
using engine::sdk::NetworkAd;

using NetworkAdTest = SdkFixture;

TEST_F(NetworkAdTest, AnAppOpenAdLoadsShowsOnceAndReportsItsEvents) {
    // The paid event counts in millionths of the currency unit: 0.0125 * 1,000,000 = 12500, the
    // number expected in the event list below.
    Settings.Revenue = 0.0125;
    Apply();
    std::shared_ptr<NetworkAd> ad;
    engine::sdk::AppOpenAd::Load("ao", engine::sdk::ScreenOrientation::Landscape,
                                 [&](std::shared_ptr<NetworkAd> a, std::optional<AdNetworkError> e) {
                                     EXPECT_FALSE(e);
                                     ad = a;
                                 });
    // The fixture sets LoadDelay to 0, yet the callback must still not run inside Load; the answer
    // needs a frame.
    EXPECT_FALSE(ad) << "loads answer later";
    Step();
    ASSERT_TRUE(ad);
    ASSERT_TRUE(ad->CanShowAd());
    // All five handlers append to one vector, so the final comparison checks their order and
    // number, not just that each one ran.
    std::vector<std::string> events;
    ad->Events.OnAdFullScreenContentOpened.Add([&] { events.push_back("opened"); });
    ad->Events.OnAdImpressionRecorded.Add([&] { events.push_back("impression"); });
    ad->Events.OnAdPaid.Add([&](engine::sdk::AdValue v) { events.push_back("paid " + std::to_string(v.Value) + " " + v.CurrencyCode); });
    ad->Events.OnAdFullScreenContentClosed.Add([&] { events.push_back("closed"); });
    ad->Events.OnAdFullScreenContentFailed.Add([&](AdNetworkError) { events.push_back("failed"); });
    ad->Show();
    // The ad counts as used from the call to Show on, before the frame that brings it to the
    // screen.
    EXPECT_FALSE(ad->CanShowAd());
    Step();
    ASSERT_TRUE(engine::sdk::AdScreen::Current());
    EXPECT_EQ(engine::sdk::AdScreen::Current()->Kind, "app-open");
    engine::sdk::AdScreen::Close();
    // The used ad answers with the failed event, so the list ends in "failed" and holds no second
    // "opened".
    ad->Show();  // once only
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid 12500 USD", "closed", "failed"}));
}

TEST_F(NetworkAdTest, ALoadWithoutFillAnswersWithAnError) {
    Settings.Fill = 0;
    Apply();
    // Without this flag a callback that never ran would let the test pass, because the other
    // checks sit inside it.
    bool answered = false;
    engine::sdk::InterstitialAd::Load("bf", [&](std::shared_ptr<NetworkAd> a, std::optional<AdNetworkError> e) {
        answered = true;
        EXPECT_FALSE(a);
        // ASSERT leaves only the lambda here; it keeps the next line from dereferencing an empty
        // optional.
        ASSERT_TRUE(e);
        EXPECT_FALSE(e->Message.empty());
    });
    Step();
    EXPECT_TRUE(answered);
}

TEST_F(NetworkAdTest, TheApplicationStateComesFromAnotherThread) {
    std::vector<engine::sdk::AppState> states;
    // Counts the callbacks that run on a thread other than the test's own; the expected 2 means
    // both state changes did.
    std::atomic<int> offMain{0};
    const auto mainId = std::this_thread::get_id();
    engine::sdk::AdNetworkSdk::AppStateChanged().Add([&](engine::sdk::AppState s) {
        states.push_back(s);
        if (std::this_thread::get_id() != mainId) ++offMain;
    });
    engine::sdk::AdNetworkSdk::Initialize({});
    // A pause of true must arrive as Background and the following false as Foreground, in the
    // order they were raised.
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    Step();
    EXPECT_EQ(states, (std::vector<engine::sdk::AppState>{engine::sdk::AppState::Background, engine::sdk::AppState::Foreground}));
    EXPECT_EQ(offMain.load(), 2);
}

using ServiceStandInTest = SdkFixture;

TEST_F(ServiceStandInTest, TheDependencyCheckAnswersWithTheStatusOfTheSettings) {
    for (const char* status : {"Available", "UnavailableMissing"}) {
        // The same string is setting and expected answer, so it must survive the way into a
        // DependencyStatus and back through DependencyStatusName.
        Settings.AnalyticsDependency = status;
        Settings.AnalyticsCheckDelay = 0.5;
        Apply();
        std::optional<engine::sdk::DependencyStatus> answer;
        engine::sdk::AnalyticsSdk::CheckAndFixDependenciesAsync([&](engine::sdk::DependencyStatus s) { answer = s; });
        // 0.4 s is 24 frames, short of the 30 that the 0.5 s delay takes; the further 12 frames
        // make 36 and pass it.
        StepSeconds(0.4);
        EXPECT_FALSE(answer) << status;
        StepSeconds(0.2);
        ASSERT_TRUE(answer) << status;
        EXPECT_STREQ(engine::sdk::DependencyStatusName(*answer), status);
    }
}

TEST_F(ServiceStandInTest, AnalyticsEventsAreJsonLinesWithNameParametersAndLocalTime) {
    engine::sdk::AnalyticsSdk::LogEvent("Play_3");
    engine::sdk::AnalyticsSdk::LogEvent("WatchAds", "AdsSuccess", 8);
    // The byte 0xFF cannot occur in UTF-8. Had it been written raw, ReadLines would throw while
    // parsing this line.
    engine::sdk::AnalyticsSdk::LogEvent("ad_impression", {{"ad_source", std::string("Net\xff")}, {"value", 0.5}});
    auto lines = ReadLines(engine::sdk::JsonLineLog::AnalyticsFile);
    ASSERT_EQ(lines.size(), 3u);
    // The whole object is compared, so an extra field would fail too. The time is exact because
    // the fixture fixes the clock.
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"name":"Play_3","params":{},"time":"2024-05-01T12:00:00.000"})"));
    EXPECT_EQ(lines[1]["params"], nlohmann::json::parse(R"({"AdsSuccess":8})"));
    EXPECT_DOUBLE_EQ(lines[2]["params"]["value"].get<double>(), 0.5);
    EXPECT_EQ(lines[2]["params"]["ad_source"].get<std::string>().substr(0, 3), "Net") << "broken text is replaced, not lost";
}

TEST_F(ServiceStandInTest, WithoutADataFolderEventsStayInMemory) {
    engine::Application::SetDataPath("");
    engine::sdk::AnalyticsSdk::LogEvent("Win_1");
    // Memory lines are raw text, not parsed JSON, which is why the name is searched for together
    // with its quotes.
    auto lines = engine::sdk::JsonLineLog::MemoryLines(engine::sdk::JsonLineLog::AnalyticsFile);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"Win_1\""), std::string::npos);
    // The bare file name is looked up in the working directory, where a write without a folder
    // would end up.
    EXPECT_FALSE(std::filesystem::exists(engine::sdk::JsonLineLog::AnalyticsFile));
}

TEST_F(ServiceStandInTest, AttributionWritesEventsAndRevenueButNeverTheKey) {
    engine::sdk::AttributionSdk::StartAdRevenue();
    engine::sdk::AttributionSdk::InitSdk("SECRET-DEV-KEY", "");
    engine::sdk::AttributionSdk::StartSdk();
    EXPECT_TRUE(engine::sdk::AttributionSdk::IsStarted());
    engine::sdk::AttributionSdk::SendEvent("af_inters_displayed", {{"af_currency", "USD"}});
    engine::sdk::AttributionSdk::LogAdRevenue({"Net", "AdMediation", "USD", 0.01}, {{"placement", "Break"}});
    auto lines = ReadLines(engine::sdk::JsonLineLog::AttributionFile);
    // The three start-up calls add no lines of their own: the two found here are the event and the
    // revenue.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["params"], nlohmann::json::parse(R"({"af_currency":"USD"})"));
    EXPECT_EQ(lines[1]["name"], "ad_revenue");
    EXPECT_EQ(lines[1]["params"]["monetization_network"], "Net");
    // The caller's extra parameters are nested under "additional", apart from the fields taken
    // from the revenue record itself.
    EXPECT_EQ(lines[1]["params"]["additional"]["placement"], "Break");
    // The file is read again as plain text, so the key would be found in whatever field or name it
    // had slipped into.
    std::ifstream in(DataDir() + "/" + engine::sdk::JsonLineLog::AttributionFile);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(all.find("SECRET"), std::string::npos);
    EXPECT_FALSE(Logged("SECRET"));
}

TEST_F(ServiceStandInTest, StoreReviewRequestsThenLaunchesAndSignInFollowsTheSettings) {
    struct Case {
        bool Available;
        int Launches;
    };
    for (Case c : {Case{true, 1}, Case{false, 0}}) {
        Settings.ReviewAvailable = Settings.GameServicesSignIn = c.Available;
        // The second pass expects a launch count of 0, so the 1 left by the first pass has to be
        // cleared, not just the settings replaced.
        engine::sdk::Sdk::ResetForTests(Settings);
        // An optional tells "no answer yet" from an answer of false; the check before Step(3)
        // tests for the former.
        std::optional<bool> got;
        bool launched = false;
        std::optional<bool> signedIn;
        // The launch is requested from inside the first answer, whatever that answer was, so the
        // two follow each other and need more than one round of stepping.
        engine::sdk::StoreReview::RequestReviewFlow([&](bool ok) {
            got = ok;
            engine::sdk::StoreReview::LaunchReviewFlow([&] { launched = true; });
        });
        engine::sdk::GameServicesSdk::Authenticate([&](bool ok) { signedIn = ok; });
        EXPECT_FALSE(got) << "both are asynchronous";
        Step(3);
        EXPECT_EQ(got, c.Available);
        EXPECT_TRUE(launched) << "the launch answers in every case";
        EXPECT_EQ(engine::sdk::StoreReview::LaunchCount(), c.Launches);
        EXPECT_EQ(signedIn, c.Available);
    }
}

}  // namespace
