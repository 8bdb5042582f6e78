/*
 * Gives tests of the home screens a repeatable game: real templates, but private scenes and saves,
 * a fixed clock and a seeded random generator. Much of the state involved is global to the
 * process, so SetUp resets it before each test and TearDown releases it in an order that suits the
 * base fixture. A test usually builds a scene with LoadSceneOf, then finds children by name to
 * press buttons and read texts. Restart checks what was really saved.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../support/EngineFixture.h"
#include "data/VexSave.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "framework/PopupBase.h"
#include "game/GameContext.h"
#include "ui/home/ChildLookup.h"

// The popup of this scene is open (never makes one).
template <typename Popup>
bool IsOpen() {
    // HasInstance is asked first because Instance would create a missing popup, and the PopupBase
    // pointer is checked before it is followed.
    return Popup::HasInstance() && Popup::Instance()->PopupBase && Popup::Instance()->PopupBase->IsShow();
}

// The game's real templates and atlases behind a private scenes folder, a preference store in a
// temporary folder initialised like a fresh install, a fixed clock, the silent audio device.
class HomeFixture : public EngineFixture {
protected:
    static constexpr engine::DateTime Day1{2024, 3, 5, 10, 0, 0, 0};

    void SetUp() override {
        EngineFixture::SetUp();
        namespace fs = std::filesystem;
        // A link cannot be created where an entry already exists. Once linked, Resources is the
        // real folder, so tests on this fixture should write scenes but not write below Resources.
        fs::remove_all(AssetsDir() + "/Resources");
        fs::create_directory_symlink(std::string(HIDESEEK_ASSETS_DIR) + "/Resources", AssetsDir() + "/Resources");
        for (const char* folder : {"atlases", "sounds"})
            fs::create_directory_symlink(std::string(HIDESEEK_ASSETS_DIR) + "/" + folder, AssetsDir() + "/" + folder);
        // These caches outlive a single test; without unloading, a test could get objects loaded
        // by an earlier one.
        engine::Resources::UnloadAll();
        engine::SpriteAtlas::UnloadAll();
        engine::Tweens::KillAll();
        engine::AudioClips::UnloadAll();
        engine::AudioSystem::Install(std::make_unique<engine::SilentBackend>());
        engine::Random::InitState(21);
        SetNow(Day1);
        GameContext::PlayId = 0;
        OpenStore();
        VexSave::Init();
        // Cleared, and the sink installed, as the last step, so messages from the setup itself do
        // not count against the test.
        Logged().clear();
        engine::Log::SetSink(Capture);
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        // Tweens stop before the base teardown. Audio, clock and preferences go after it, so code
        // that runs during that teardown still finds them.
        engine::Tweens::KillAll();
        EngineFixture::TearDown();
        engine::AudioSystem::Shutdown();
        engine::AudioClips::UnloadAll();
        engine::Clock::ResetSource();
        engine::PlayerPrefs::Close();
    }

    void OpenStore() {
        engine::PlayerPrefs::Open(AssetsDir() + "/data");
        // Drops the values held in memory. Without this, Restart could pass on leftovers that were
        // never written.
        VexSave::VexConfig = VexConfig{};
    }
    // A new run of the program: the store is read again from its file.
    void Restart() {
        engine::PlayerPrefs::Close();
        OpenStore();
        VexSave::Init();
    }
    static void SetNow(const engine::DateTime& now) { engine::Clock::SetFixedLocal(now); }
    static std::string StoredRecord() { return engine::PlayerPrefs::GetString(VexSave::VexConfigKey); }

    static engine::GameObject* Spawn(const std::string& path) {
        // Load returns the shared original, so a copy is handed out. EXPECT does not stop the
        // test, hence the null check on return.
        engine::GameObject* original = engine::Resources::Load(path);
        EXPECT_NE(original, nullptr) << path;
        return original ? engine::Instantiate(original) : nullptr;
    }
    // Tpl("UI/UI_Maps") gives {"template": "UI/UI_Maps"}. The path is pasted in without escaping,
    // so it must not contain quotes.
    static std::string Tpl(const std::string& path) { return R"({"template": ")" + path + "\"}"; }
    // A scene of these objects (JSON; Tpl for a template), loaded now and started.
    void LoadSceneOf(const std::string& name, const std::vector<std::string>& objects) {
        std::string text = R"({"objects": [)";
        // The comma goes before each entry except the first, so an empty list still gives valid
        // JSON.
        for (size_t i = 0; i < objects.size(); ++i) text += (i ? "," : "") + objects[i];
        text += "]}";
        WriteAsset("scenes/" + name + ".json", text);
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(name));
        Step();
    }
    // A music clip the scene's sound manager can find by name.
    static void AddClip(const std::string& name) {
        engine::AudioClips::Add(std::make_shared<engine::AudioClip>(name, 22050, std::vector<int16_t>(22050, 1000)));
    }

    static engine::GameObject* Child(engine::GameObject* root, std::string_view name) {
        engine::GameObject* go = FindChildNamed(root, name);
        // Records the failure and still returns null, so the helpers built on this check for it.
        EXPECT_NE(go, nullptr) << name;
        return go;
    }
    static void Press(engine::GameObject* root, std::string_view name) {
        engine::GameObject* go = Child(root, name);
        engine::Button* button = go ? go->GetComponent<engine::Button>() : nullptr;
        ASSERT_NE(button, nullptr) << name;
        // Refuses a button the player could not press, since calling Press directly might hide
        // that.
        ASSERT_TRUE(button->IsInteractable()) << name << " cannot be pressed now";
        button->Press();
    }
    static std::string TextOf(engine::GameObject* root, std::string_view name) {
        engine::GameObject* go = Child(root, name);
        engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
        // A readable placeholder makes the caller's comparison fail with a clear message instead
        // of crashing on null.
        return text ? text->GetText() : "<no text " + std::string(name) + ">";
    }
    static std::string SpriteOf(engine::GameObject* go) {
        engine::Image* image = go ? go->GetComponent<engine::Image>() : nullptr;
        return image ? image->Sprite : "<no image>";
    }
    static bool Shows(engine::GameObject* root, std::string_view name) {
        engine::GameObject* go = Child(root, name);
        // Looks at the whole chain of parents: a child that is active under a hidden panel does
        // not count as shown.
        return go && go->ActiveInHierarchy();
    }
    static std::vector<std::string>& Logged() {
        static std::vector<std::string> lines;
        return lines;
    }

private:
    static void Capture(engine::LogLevel level, std::string_view text) {
        if (level >= engine::LogLevel::Warning) Logged().emplace_back(text);
    }
};
