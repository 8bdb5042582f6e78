#pragma once
#include <string>
#include <vector>

#include "data/VexSave.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/AdScreen.h"
#include "game/GameContext.h"
#include "sdk/SdkFixture.h"
#include "services/AdsCapping.h"
#include "services/AdsManager.h"
#include "services/AnalyticsExecute.h"

// The stand-ins at their quickest plus a fresh record, analytics not yet started and
// interstitials allowed.
class ServicesFixture : public SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        VexSave::VexConfig = VexConfig{};
        AnalyticsExecute::isAnalyticsInitialized = false;
        AdsCapping::IsCanShowInter = true;
        GameContext::PlayId = 0;
        Settings.RewardAdUnit = "rw";
        Settings.InterAdUnit = "in";
        Settings.BannerAdUnit = "bn";
        Apply();
    }
    void TearDown() override {
        AnalyticsExecute::isAnalyticsInitialized = false;
        AdsCapping::IsCanShowInter = true;
        SdkFixture::TearDown();
    }

    // An ads manager whose SDK has started and whose first loads have answered.
    AdsManager* StartAds() {
        Apply();
        auto* ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        Step(3);
        return ads;
    }
    // The analytics start-up with the dependency status of the settings.
    AnalyticsExecute* StartAnalytics() {
        Apply();
        auto* a = engine::GameObject::Create("AnalyticsExecute")->AddComponent<AnalyticsExecute>();
        Step(2);
        return a;
    }
    std::vector<std::string> Analytics() const { return EventNames(engine::sdk::JsonLineLog::AnalyticsFile); }
    std::vector<std::string> Attribution() const { return EventNames(engine::sdk::JsonLineLog::AttributionFile); }
    // Plays the ad on screen to its end and closes it.
    static void WatchToTheEnd() {
        Step(2);
        engine::sdk::AdScreen::Close();
        Step();
    }
};
