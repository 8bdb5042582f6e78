#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/EngineFixture.h"
#include "data/BoxModels.h"
#include "data/GameModels.h"
#include "data/SkinModels.h"
#include "data/VexSave.h"
#include "data/WheelModels.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/SdkSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AdsManager.h"
#include "ui/popups/PopupClaimCost.h"
#include "ui/popups/PopupReward.h"
#include "ui/popups/RewardShowSlot.h"

// The game's real assets and templates, a preference store of its own (so a test can restart the
// game), a fixed clock, and the real ads facade over the stand-in SDK with videos that fill at once
// and play through by themselves.
class HomeFixture : public EngineFixture {
protected:
    static constexpr engine::DateTime Start{2024, 6, 3, 10, 0, 0, 0};

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::SetAssetsRoot(HIDESEEK_ASSETS_DIR);
        char pattern[] = "/tmp/hideseek-home-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _dataDir = pattern;
        engine::Application::SetHeadless(true);
        engine::Application::SetDataPath(_dataDir);
        SetNow(Start);
        engine::Random::InitState(11);
        StartGame();
        Ads.InitDelay = Ads.LoadDelay = Ads.AdLength = 0;
        Ads.AnalyticsCheckDelay = Ads.ReviewDelay = Ads.SignInDelay = 0;
        engine::sdk::Sdk::ResetForTests(Ads);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::sdk::Sdk::ResetForTests();
        engine::Clock::ResetSource();
        engine::Application::SetHeadless(false);
        engine::Application::SetDataPath("");
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(_dataDir);
    }

    // A new run of the game on the same store: the record is read back from it.
    void StartGame() {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::Open(_dataDir);
        VexSave::VexConfig = VexConfig{};
        WheelModels::RebuildDataList();
        VexSave::Init();
    }
    // A new run in a fresh world (the previous scene is gone).
    void Restart() {
        ResetEngine();
        engine::Resources::SetAssetsRoot(HIDESEEK_ASSETS_DIR);
        StartGame();
    }

    static void SetNow(const engine::DateTime& now) {
        _now = now;
        engine::Clock::SetFixedLocal(now);
    }
    // Moves the clock and the frames on together.
    static void Wait(double seconds) {
        int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            SetNow(_now.AddSeconds(1.0 / 60.0));
            Step();
        }
    }
    static engine::DateTime Now() { return _now; }

    static engine::GameObject* Spawn(const std::string& path) {
        engine::GameObject* original = engine::Resources::Load(path);
        EXPECT_NE(original, nullptr) << path;
        return original ? engine::Instantiate(original) : nullptr;
    }
    // The reward and claim-cost popups the home screens open, and the ads facade, started and loaded.
    void SpawnSharedPopups() {
        Spawn("UI/PopupReward");
        Spawn("UI/PopupClaimCost");
        engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        Step(3);
    }

    static void SetDiamonds(int diamonds) { GameModels::GetData().Diamond = diamonds; }
    static void SetGold(int gold) { GameModels::GetData().Gold = gold; }

    static void Tap(const engine::Ref<engine::GameObject>& go) {
        ASSERT_TRUE(go);
        engine::Button* button = go->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << go->Name();
        button->Press();
    }
    static void Tap(engine::Component* c) {
        ASSERT_NE(c, nullptr);
        Tap(engine::Ref<engine::GameObject>(c->gameObject()));
    }
    // Lets a requested video play through and pay.
    static void WatchVideo() { Step(5); }

    static bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->ActiveInHierarchy(); }
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->GetText() : "<none>"; }

    static bool RewardShown() { return PopupReward::Instance()->PopupBase->IsShow(); }
    // The pictures of the prizes the reward popup shows.
    static std::vector<std::string> RewardSprites() {
        std::vector<std::string> out;
        for (const auto& slot : PopupReward::Instance()->Slots)
            if (slot && slot->gameObject()->ActiveSelf() && slot->Icon) out.push_back(slot->Icon->Sprite);
        return out;
    }
    static bool ClaimCostShown() { return PopupClaimCost::Instance()->IsShow(); }

    engine::sdk::SdkSettings Ads;

private:
    std::string _dataDir;
    static inline engine::DateTime _now{};
};
