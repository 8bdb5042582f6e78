#include <string>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "framework/PopupBase.h"
#include "services/AdsAppOpenAds.h"
#include "services/AdsRewardID.h"
#include "services/ServicesFixture.h"
#include "services/ServicesKeeper.h"
#include "ui/home/ChildLookup.h"
#include "ui/home/PopupPause.h"
#include "ui/popups/PopupWin.h"
#include "ui/shop/PopupSkin.h"
#include "ui/spin/PopupSpin.h"

namespace {

using engine::sdk::AdScreen;

struct TapInFrame : engine::MonoBehaviour {
    engine::Ref<engine::Button> Target;
    void Update() override {
        if (engine::Button* button = Target.Get()) button->Press();
        Target.Reset(nullptr);
        engine::Destroy(gameObject());
    }
};

// The shipped splash and game scenes with their services as they ship (default, empty ad unit
// ids; the capping of the content), over stand-ins with the delays of a real run and short ads.
// Headless: a watched ad closes itself when it has played.
class AdsInTheGameTest : public ServicesFixture {
protected:
    static constexpr double AdLength = 1.0;

    void SetUp() override {
        ServicesFixture::SetUp();
        engine::Resources::SetAssetsRoot(HIDESEEK_ASSETS_DIR);
        engine::Application::SetHeadless(true);
        Settings = engine::sdk::SdkSettings{};  // the delays of a real run
        Settings.AdLength = AdLength;
        engine::sdk::Sdk::ResetForTests(Settings);
        _loads = std::make_shared<int>(0);
        engine::SceneManager::AddSceneLoadedListener([loads = std::weak_ptr<int>(_loads)](const engine::Scene& s) {
            if (auto l = loads.lock(); l && s.Name == "GameScene") ++*l;
        });
    }

    // From the splash to the home screen of "GameScene".
    void Launch() {
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("SplashScene"));
        ASSERT_TRUE(StepUntil([this] { return *_loads > 0; }, 10)) << "the game scene did not load";
        Step(2);
    }
    // Steps until `done` or `limit` seconds of game time; whether it happened.
    template <typename Done>
    static bool StepUntil(Done done, double limit) {
        const double start = engine::Time::GameTimeAsDouble();
        while (!done()) {
            if (engine::Time::GameTimeAsDouble() - start > limit) return false;
            Step();
        }
        return true;
    }
    // A tap, as the event system delivers it: inside a frame, so a scene load it asks for
    // happens at the end of that same frame.
    static void Press(engine::GameObject* root, std::string_view name) {
        engine::GameObject* go = FindChildNamed(root, name);
        ASSERT_NE(go, nullptr) << name;
        auto* button = go->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->IsInteractable()) << name;
        engine::GameObject::Create("Finger")->AddComponent<TapInFrame>()->Target = button;
        Step();
    }
    // The interstitial's whole story in the logs: asked for, displayed, paid, opened and closed.
    struct InterRows {
        int Eligible, Displayed, AnalyticsRevenue, AttributionRevenue, IInter;
    };
    InterRows Inters() const {
        InterRows r{};
        for (const auto& l : ReadLines(engine::sdk::JsonLineLog::AttributionFile)) {
            const std::string name = l["name"];
            if (name == "af_inters_ad_eligible") ++r.Eligible;
            if (name == "af_inters_displayed") ++r.Displayed;
            if (name == "ad_revenue" && l["params"]["additional"]["ad_format"] == "INTER") ++r.AttributionRevenue;
        }
        for (const auto& l : ReadLines(engine::sdk::JsonLineLog::AnalyticsFile)) {
            const std::string name = l["name"];
            if (name == "ad_impression" && l["params"]["ad_format"] == "INTER") ++r.AnalyticsRevenue;
            if (name == "i_inter") ++r.IInter;
        }
        return r;
    }
    static void ExpectComplete(const InterRows& r, int shown) {
        EXPECT_EQ(r.Eligible, shown);
        EXPECT_EQ(r.Displayed, shown);
        EXPECT_EQ(r.AnalyticsRevenue, shown);
        EXPECT_EQ(r.AttributionRevenue, shown);
        EXPECT_EQ(r.IInter, 2 * shown) << "one at display, one at close";
    }
    static bool InterOnScreen() { return AdScreen::Current() && AdScreen::Current()->Kind == "interstitial"; }
    static void WaitForBreakPermission() {
        ASSERT_TRUE(StepUntil([] { return AdsCapping::IsCanShowInter; }, 40));
    }

    std::shared_ptr<int> _loads;
};

TEST_F(AdsInTheGameTest, TheServicesOfTheSplashServeTheWholeRun) {
    Launch();
    engine::GameObject* kept = ServicesKeeper::Kept();
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->IsDontDestroyOnLoad());
    // The game scene's own copy of the services stood down: one of each, the splash's.
    EXPECT_EQ(engine::FindObjectsOfType<AdsManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<AdsAppOpenAds>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<AdsCapping>().size(), 1u);
    EXPECT_EQ(AdsManager::Instance()->gameObject(), kept);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("open_session"), 1) << "one launch counted once";
}

TEST_F(AdsInTheGameTest, ReturningFromTheBackgroundAtHomeShowsTheAppOpenAd) {
    Launch();
    ASSERT_TRUE(AdsAppOpenAds::Instance()->IsAdAvailable()) << "the launch loaded one (first launch: not shown)";
    ASSERT_FALSE(AdScreen::Current());
    engine::Application::NotifyPause(true);
    Step(30);
    engine::Application::NotifyPause(false);
    EXPECT_TRUE(StepUntil([] { return AdScreen::Current() && AdScreen::Current()->Kind == "app-open"; }, 3));
    EXPECT_TRUE(Logged("App State is Foreground"));
    Step(2);
    EXPECT_EQ(Count(Analytics(), "i_open_ads"), 1);
    EXPECT_TRUE(StepUntil([] { return !AdScreen::Current(); }, AdLength + 1)) << "watched, it goes";
}

TEST_F(AdsInTheGameTest, AnInterstitialAskedForJustBeforeTheReloadIsReportedInFull) {
    // The two screens that ask for an interstitial and reload "GameScene" in the same tap.
    struct Case {
        const char* Screen;
        const char* Button;
    } cases[] = {{"PopupWin", "ButtonNoThanks"}, {"PopupPause", "ButtonHome"}};
    int shown = 0;
    Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Screen);
        WaitForBreakPermission();
        ASSERT_TRUE(AdsManager::Instance()->IsInterAvailable());
        engine::GameObject* popup = nullptr;
        if (std::string(c.Screen) == "PopupWin") {
            PopupWin::Instance()->Show(GameEnum::EndGameType::Win);
            popup = PopupWin::Instance()->gameObject();
        } else {
            PopupPause::Instance()->Show();
            popup = PopupPause::Instance()->gameObject();
        }
        // Open, with its button showing (no-thanks comes after a moment).
        ASSERT_TRUE(StepUntil([&] { return FindChildNamed(popup, c.Button)->ActiveInHierarchy(); }, 5));
        StepSeconds(0.5);
        const int loads = *_loads;
        Press(popup, c.Button);
        ++shown;
        ASSERT_TRUE(StepUntil([&] { return *_loads > loads; }, 1));
        ASSERT_TRUE(StepUntil([] { return !AdScreen::Current(); }, AdLength + 1));
        Step(3);
        ExpectComplete(Inters(), shown);
    }
}

TEST_F(AdsInTheGameTest, WithTheShippedSettingsVideoAndInterstitialAreSeparateAds) {
    Launch();
    WaitForBreakPermission();
    AdsManager* ads = AdsManager::Instance();
    ASSERT_TRUE(ads->IsVideoAvailable());
    ASSERT_TRUE(ads->IsInterAvailable());
    ads->ShowInter();
    ASSERT_TRUE(StepUntil([] { return InterOnScreen(); }, 1));
    EXPECT_TRUE(ads->IsVideoAvailable()) << "the break interstitial left the video alone";
    ASSERT_TRUE(StepUntil([] { return !AdScreen::Current(); }, AdLength + 1));
    Step(3);

    int paid = 0;
    ads->ShowRewardVideo(AdsRewardID::LuckyWheel, [&paid](int id) { paid = id; });
    ASSERT_TRUE(StepUntil([] { return AdScreen::Current().has_value(); }, 1));
    EXPECT_EQ(AdScreen::Current()->Kind, "rewarded");
    ASSERT_TRUE(StepUntil([] { return !AdScreen::Current(); }, AdLength + 1));
    Step(3);
    EXPECT_EQ(paid, AdsRewardID::LuckyWheel);
    EXPECT_FALSE(ads->IsInterReward()) << "a real video, not the interstitial standing in";
    const auto attribution = Attribution();
    EXPECT_EQ(Count(attribution, "af_rewarded_ad_displayed"), 1);
    EXPECT_EQ(Count(attribution, "af_inters_displayed"), 1);
    EXPECT_GE(Count(attribution, "af_rewarded_api_called"), 1);
    EXPECT_GE(Count(attribution, "af_inters_api_called"), 1);
}

TEST_F(AdsInTheGameTest, TheCappingCountsEveryBreakInterstitialOfTheSession) {
    // One session: the four screens that ask for break interstitials, in turn, at these moments
    // (seconds after "GameScene" first loaded). Shipped capping: 30 s after each interstitial and
    // after each load of a scene.
    struct Ask {
        double At;
        const char* Screen;
        bool Shown;
    } asks[] = {
        {10, "PopupSkin", false},   // 30 s from the scene's start
        {31, "PopupSkin", true},    // #1
        {45, "PopupSpin", false},   // 14 s after #1
        {62, "PopupPause", true},   // #2, and "GameScene" loads again
        {75, "PopupSpin", false},   // the interval ran on through the reload
        {80, "PopupWin", false},    // no ad, but "GameScene" loads again about 3 s later
        {100, "PopupSpin", false},  // 38 s after #2, yet only 17 s after that load
        {115, "PopupSpin", true},   // #3
        {117, "PopupSkin", false},
    };
    Launch();
    const double start = engine::Time::GameTimeAsDouble();
    int shown = 0;
    for (const Ask& a : asks) {
        SCOPED_TRACE(std::string(a.Screen) + " at " + std::to_string(a.At));
        ASSERT_TRUE(StepUntil([&] { return engine::Time::GameTimeAsDouble() - start >= a.At; }, 150));
        ASSERT_FALSE(AdScreen::Current());
        const int loads = *_loads;
        const std::string screen = a.Screen;
        if (screen == "PopupSkin" || screen == "PopupSpin") {
            engine::GameObject* popup;
            if (screen == "PopupSkin") {
                PopupSkin::Instance()->Show();
                popup = PopupSkin::Instance()->gameObject();
            } else {
                PopupSpin::Instance()->Show();
                popup = PopupSpin::Instance()->gameObject();
            }
            Step(40);
            Press(popup, "ButtonClose");
        } else if (screen == "PopupPause") {
            PopupPause::Instance()->Show();
            Step(40);
            Press(PopupPause::Instance()->gameObject(), "ButtonHome");
        } else {
            PopupWin::Instance()->Show(GameEnum::EndGameType::Win);
            engine::GameObject* popup = PopupWin::Instance()->gameObject();
            ASSERT_TRUE(StepUntil([&] { return FindChildNamed(popup, "ButtonNoThanks")->ActiveInHierarchy(); }, 5));
            Step(20);
            Press(popup, "ButtonNoThanks");
        }
        Step(2);
        EXPECT_EQ(InterOnScreen(), a.Shown);
        if (a.Shown) ++shown;
        ASSERT_TRUE(StepUntil([] { return !AdScreen::Current(); }, AdLength + 1));
        if (screen == "PopupPause" || screen == "PopupWin") {
            ASSERT_GT(*_loads, loads);
        }
        Step(3);
        EXPECT_EQ(Inters().Eligible, shown);
    }
    ExpectComplete(Inters(), 3);
}

}  // namespace
