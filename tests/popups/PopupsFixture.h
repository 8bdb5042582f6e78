#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "data/GameModels.h"
#include "data/GameSave.h"
#include "data/VexSave.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/AdScreen.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/StoreReview.h"
#include "engine/ui/Button.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "game/GameContext.h"
#include "game/LevelModels.h"
#include "game/match/Mission.h"
#include "game/player/P_Callback.h"
#include "game/player/P_Controller.h"
#include "services/AdsCapping.h"
#include "services/AdsManager.h"
#include "support/EngineFixture.h"
#include "ui/home/ChildLookup.h"
#include "ui/hud/PendingPopups.h"

// The real popup and HUD templates over a match controller on a chosen campaign row, the record
// on a temporary store, and the real ads facade over quick ad stand-ins (headless: a watched ad
// closes itself).
class PopupsFixture : public EngineFixture {
protected:
    static constexpr double AdLength = 0.5;

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::SetAssetsRoot(HIDESEEK_ASSETS_DIR);
        engine::SpriteAtlas::UnloadAll();
        std::filesystem::create_directories(AssetsDir() + "/data");
        engine::PlayerPrefs::Open(AssetsDir() + "/data");
        VexSave::Init();
        VexSave::SetFirstTutorial();  // no first-match card holding the match
        engine::Random::InitState(7);
        ClearHooks();
        _wasHeadless = engine::Application::IsHeadless();
        engine::Application::SetHeadless(true);
        engine::sdk::SdkSettings settings;
        settings.InitDelay = 0.05;
        settings.LoadDelay = 0.05;
        settings.AdLength = AdLength;
        settings.ReviewDelay = 0.05;
        settings.RewardAdUnit = "reward-test";
        settings.InterAdUnit = "inter-test";
        settings.BannerAdUnit = "banner-test";
        engine::sdk::Sdk::ResetForTests(settings);
        AdsCapping::IsCanShowInter = true;  // a run-wide flag: the previous test may have spent it
        Loaded.clear();
        engine::SceneManager::AddSceneLoadedListener([this](const engine::Scene& s) { Loaded.push_back(s.Name); });
    }
    void TearDown() override {
        ClearHooks();
        engine::sdk::Sdk::ResetForTests();
        engine::Application::SetHeadless(_wasHeadless);
        EngineFixture::TearDown();
        engine::PlayerPrefs::Close();
    }
    static void ClearHooks() {
        Mission::ShowWinPopup = nullptr;
        Mission::ShowRatePopup = nullptr;
        P_Callback::ShowLosePopup = nullptr;
        PendingPopups::ShowTimeUp = nullptr;
    }

    static engine::GameObject* Spawn(const std::string& path) {
        engine::GameObject* original = engine::Resources::Load(path);
        EXPECT_NE(original, nullptr) << path;
        return original ? engine::Instantiate(original) : nullptr;
    }
    // The HUD and every end-of-match popup, as the game scene holds them.
    void SpawnScreens() {
        Spawn("UI/UI_Hud");
        for (const char* name : {"PopupWin", "PopupLose", "PopupTimeUp", "PopupRate", "PopupReward", "PopupClaimCost"})
            Spawn(std::string("UI/") + name);
        Step();
    }
    // The match controller on campaign row `playId`, also saved as the next level to play.
    static Mission* PlayRow(int playId) {
        GameContext::PlayId = playId;
        LevelModels::GetData().PlayId = playId;
        Mission* mission = engine::GameObject::Create("Mission")->AddComponent<Mission>();
        mission->Init();
        return mission;
    }
    // The ads facade, once its stand-in has a rewarded video (and an interstitial) loaded.
    static AdsManager* AdsReady() {
        AdsManager* ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        for (int i = 0; i < 120 && !(ads->IsVideoAvailable() && ads->IsInterAvailable()); ++i) Step();
        EXPECT_TRUE(ads->IsVideoAvailable());
        return ads;
    }
    // A real character on a floor, for deaths and rebirths.
    static P_Controller* SpawnPlayer() {
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->Size = {40, 1, 40};
        floor->SetStatic(true);
        engine::GameObject* original = engine::Resources::Load("Characters/P_Dad");
        EXPECT_NE(original, nullptr);
        if (!original) return nullptr;
        engine::GameObject* go = engine::Instantiate(original, {0, 0, 0}, engine::Quat::Identity);
        Step(3);
        return go->GetComponent<P_Controller>();
    }

    static engine::GameObject* Root(const std::string& name) { return engine::GameObject::Find(name); }
    static engine::GameObject* Child(const std::string& root, const std::string& name) {
        engine::GameObject* go = FindChildNamed(Root(root), name);
        EXPECT_NE(go, nullptr) << root << "/" << name;
        return go;
    }
    static bool Visible(const std::string& root, const std::string& name) {
        engine::GameObject* go = Child(root, name);
        return go && go->ActiveInHierarchy();
    }
    // Presses a button as a player would: only when it is on screen and pressable.
    static void Press(const std::string& root, const std::string& name) {
        engine::GameObject* go = Child(root, name);
        ASSERT_NE(go, nullptr);
        ASSERT_TRUE(go->ActiveInHierarchy()) << name << " is not on screen";
        go->GetComponent<engine::Button>()->Press();
    }
    static std::string TextOf(const std::string& root, const std::string& name) {
        engine::GameObject* go = Child(root, name);
        engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<no text " + name + ">";
    }
    static void Seconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Lets a full-screen ad play out and close.
    static void WatchAd() {
        for (int i = 0; i < 240 && engine::sdk::AdScreen::Current(); ++i) Step();
        EXPECT_FALSE(engine::sdk::AdScreen::Current()) << "the ad never closed";
    }
    static int Gold() { return GameModels::GetData().Gold; }
    static int Diamond() { return GameModels::GetData().Diamond; }
    int ReloadsOfGameScene() const {
        int n = 0;
        for (const auto& name : Loaded) n += name == "GameScene";
        return n;
    }

    std::vector<std::string> Loaded;

private:
    bool _wasHeadless = false;
};
