#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "EngineFixture.h"
#include "data/BoxModels.h"
#include "data/GameModels.h"
#include "data/SkinModels.h"
#include "data/VexSave.h"
#include "data/WheelModels.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/SdkSettings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "framework/PopupBase.h"
#include "game/GameContext.h"
#include "services/AdsManager.h"
#include "ui/home/ChildLookup.h"
#include "ui/popups/PopupClaimCost.h"
#include "ui/popups/PopupReward.h"
#include "ui/popups/RewardShowSlot.h"

// The popup of this scene is open (never makes one).
template <typename Popup>
bool IsOpen() {
    return Popup::HasInstance() && Popup::Instance()->PopupBase && Popup::Instance()->PopupBase->IsShow();
}

// The home screens and popups as the game ships them: the real templates, atlases and sounds behind
// a private scenes folder (a test writes its own scenes, or copies in a real one), a preference
// store of its own initialised like a fresh install (so a test can restart the game), a fixed
// clock, the silent audio device, and the real ads facade over the stand-in SDK with videos that
// fill at once and play through by themselves.
class HomeFixture : public EngineFixture {
protected:
    static constexpr engine::DateTime Day1{2024, 3, 5, 10, 0, 0, 0};

    void SetUp() override {
        EngineFixture::SetUp();
        namespace fs = std::filesystem;
        fs::remove_all(AssetsDir() + "/Resources");
        for (const char* folder : {"Resources", "atlases", "sounds"})
            fs::create_directory_symlink(std::string(HIDESEEK_ASSETS_DIR) + "/" + folder, AssetsDir() + "/" + folder);
        engine::Resources::UnloadAll();
        engine::SpriteAtlas::UnloadAll();
        engine::Tweens::KillAll();
        engine::AudioClips::UnloadAll();
        engine::AudioSystem::Install(std::make_unique<engine::SilentBackend>());
        engine::Application::SetHeadless(true);
        engine::Application::SetDataPath(DataDir());
        engine::Random::InitState(21);
        SetNow(Day1);
        GameContext::PlayId = 0;
        OpenStore();
        Logged().clear();
        engine::Log::SetSink(Capture);
        Ads.InitDelay = Ads.LoadDelay = Ads.AdLength = 0;
        Ads.AnalyticsCheckDelay = Ads.ReviewDelay = Ads.SignInDelay = 0;
        engine::sdk::Sdk::ResetForTests(Ads);
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        engine::Tweens::KillAll();
        EngineFixture::TearDown();
        engine::sdk::Sdk::ResetForTests();
        engine::AudioSystem::Shutdown();
        engine::AudioClips::UnloadAll();
        engine::Clock::ResetSource();
        engine::Application::SetHeadless(false);
        engine::Application::SetDataPath("");
        engine::PlayerPrefs::Close();
    }

    std::string DataDir() const { return AssetsDir() + "/data"; }
    // The store read (again) from its file and the record loaded from it, as the game starts.
    void OpenStore() {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::Open(DataDir());
        VexSave::VexConfig = VexConfig{};
        WheelModels::RebuildDataList();
        VexSave::Init();
    }
    // A new run of the program in a fresh world (the previous scene is gone) on the same store.
    void Restart() {
        ResetEngine();
        engine::Resources::SetAssetsRoot(AssetsDir());
        OpenStore();
    }
    // A scene of the game, copied (never linked: tests write scenes of their own names) into the
    // private scenes folder.
    void UseGameScene(const std::string& name) {
        std::filesystem::copy_file(std::string(HIDESEEK_ASSETS_DIR) + "/scenes/" + name + ".json",
                                   AssetsDir() + "/scenes/" + name + ".json",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    static void SetNow(const engine::DateTime& now) {
        _now = now;
        engine::Clock::SetFixedLocal(now);
    }
    static engine::DateTime Now() { return _now; }
    // Moves the clock and the frames on together.
    static void Wait(double seconds) {
        int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            SetNow(_now.AddSeconds(1.0 / 60.0));
            Step();
        }
    }
    static std::string StoredRecord() { return engine::PlayerPrefs::GetString(VexSave::VexConfigKey); }

    static engine::GameObject* Spawn(const std::string& path) {
        engine::GameObject* original = engine::Resources::Load(path);
        EXPECT_NE(original, nullptr) << path;
        return original ? engine::Instantiate(original) : nullptr;
    }
    static std::string Tpl(const std::string& path) { return R"({"template": ")" + path + "\"}"; }
    // A scene of these objects (JSON; Tpl for a template), loaded now and started.
    void LoadSceneOf(const std::string& name, const std::vector<std::string>& objects) {
        std::string text = R"({"objects": [)";
        for (size_t i = 0; i < objects.size(); ++i) text += (i ? "," : "") + objects[i];
        text += "]}";
        WriteAsset("scenes/" + name + ".json", text);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(name));
        Step();
    }
    // The reward and claim-cost popups the home screens open, and the ads facade, started and loaded.
    void SpawnSharedPopups() {
        Spawn("UI/PopupReward");
        Spawn("UI/PopupClaimCost");
        engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        Step(3);
    }
    // A music clip the scene's sound manager can find by name.
    static void AddClip(const std::string& name) {
        engine::AudioClips::Add(std::make_shared<engine::AudioClip>(name, 22050, std::vector<int16_t>(22050, 1000)));
    }

    static void SetDiamonds(int diamonds) { GameModels::GetData().Diamond = diamonds; }
    static void SetGold(int gold) { GameModels::GetData().Gold = gold; }

    static engine::GameObject* Child(engine::GameObject* root, std::string_view name) {
        engine::GameObject* go = FindChildNamed(root, name);
        EXPECT_NE(go, nullptr) << name;
        return go;
    }
    // Presses a button that must be pressable now.
    static void Press(engine::GameObject* root, std::string_view name) {
        engine::GameObject* go = Child(root, name);
        engine::Button* button = go ? go->GetComponent<engine::Button>() : nullptr;
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->IsInteractable()) << name << " cannot be pressed now";
        button->Press();
    }
    // Presses a button as a player would, whether it reacts or not.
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

    static std::string TextOf(engine::GameObject* root, std::string_view name) {
        engine::GameObject* go = Child(root, name);
        engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<no text " + std::string(name) + ">";
    }
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->GetText() : "<none>"; }
    static std::string SpriteOf(engine::GameObject* go) {
        engine::Image* image = go ? go->GetComponent<engine::Image>() : nullptr;
        return image ? image->Sprite : "<no image>";
    }
    static bool Shows(engine::GameObject* root, std::string_view name) {
        engine::GameObject* go = Child(root, name);
        return go && go->ActiveInHierarchy();
    }
    static bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->ActiveInHierarchy(); }

    static bool RewardShown() { return PopupReward::Instance()->PopupBase->IsShow(); }
    // The pictures of the prizes the reward popup shows.
    static std::vector<std::string> RewardSprites() {
        std::vector<std::string> out;
        for (const auto& slot : PopupReward::Instance()->Slots)
            if (slot && slot->gameObject()->ActiveSelf() && slot->Icon) out.push_back(slot->Icon->Sprite);
        return out;
    }
    static bool ClaimCostShown() { return PopupClaimCost::Instance()->IsShow(); }

    static std::vector<std::string>& Logged() {
        static std::vector<std::string> lines;
        return lines;
    }

    engine::sdk::SdkSettings Ads;

private:
    static void Capture(engine::LogLevel level, std::string_view text) {
        if (level >= engine::LogLevel::Warning) Logged().emplace_back(text);
    }
    static inline engine::DateTime _now{};
};
