#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/script/ScriptRunner.h"
#include "data/VexSave.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/Sdk.h"
#include "engine/tween/Tweens.h"
#include "game/GameContext.h"
#include "game/LevelModels.h"
#include "game/match/Mission.h"
#include "game/player/P_Callback.h"
#include "game/player/P_Controller.h"
#include "support/EngineFixture.h"
#include "ui/home/PopupInputName.h"
#include "ui/hud/PendingPopups.h"

// The game as a person meets it: the real "SplashScene" and "GameScene" from assets/, a
// preference store in a temporary folder, the silent audio device, the ad stand-ins, headless
// 1/60 s frames; and a ScriptRunner that plays steps through the real input path.
//
//   Boot();                                   // splash, then the home screen
//   Do(R"({"tap": "UI_ButtonTapToPlay/ButtonTapToPlay"})");
//   WaitFor("playing", 20);
//   EXPECT_EQ(Match().Rule, "Collect");
//
// A step that fails fails the test with the runner's message. Before Boot the record can be set up
// (Record(), Prefs) as a returning player's would be.
class RealGameFixture : public EngineFixture {
protected:
    static constexpr engine::DateTime Day1{2024, 3, 5, 10, 0, 0, 0};

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::SetAssetsRoot(HIDESEEK_ASSETS_DIR);
        engine::SpriteAtlas::UnloadAll();
        engine::Tweens::KillAll();
        engine::AudioClips::UnloadAll();
        engine::AudioSystem::Install(std::make_unique<engine::SilentBackend>());
        engine::Clock::SetFixedLocal(Day1);
        engine::Random::InitState(7);
        engine::NavMesh::Clear();
        engine::PlayerPrefs::Open(AssetsDir() + "/data");
        engine::Application::SetDataPath(AssetsDir() + "/data");
        VexSave::VexConfig = VexConfig{};
        GameContext::PlayId = 0;
        P_Controller::InputFactory = nullptr;
        P_Controller::ChosenMode.reset();
        _wasHeadless = engine::Application::IsHeadless();
        engine::Application::SetHeadless(true);
        engine::sdk::SdkSettings ads;
        ads.InitDelay = ads.LoadDelay = 0;
        ads.AdLength = 0.3;
        engine::sdk::Sdk::ResetForTests(ads);
        Printed.clear();
        Script = std::make_unique<ScriptRunner>([this](const std::string& line) { Printed.push_back(line); });
    }
    void TearDown() override {
        Script.reset();
        engine::Tweens::KillAll();
        EngineFixture::TearDown();
        Mission::ShowWinPopup = nullptr;
        Mission::ShowRatePopup = nullptr;
        P_Callback::ShowLosePopup = nullptr;
        P_Controller::InputFactory = nullptr;
        engine::sdk::Sdk::ResetForTests();
        engine::Application::SetHeadless(_wasHeadless);
        engine::AudioSystem::Shutdown();
        engine::AudioClips::UnloadAll();
        engine::Clock::ResetSource();
        engine::NavMesh::Clear();
        engine::PlayerPrefs::Close();
        engine::Resources::UnloadAll();
    }

    // ---- before Boot: the stored record of a returning player ----
    // Opens the stored record for changes; SaveRecord writes it back for the splash to read.
    static void LoadRecord() { VexSave::Init(); }
    static void SaveRecord() { VexSave::SaveVexConfig(); }
    // A player who has named themselves and seen the first-match card: no first-start popups.
    static void ReturningPlayer(int playId = 0) {
        LoadRecord();
        VexSave::SetFirstTutorial();
        PopupInputName::SetName();
        LevelModels::GetData().PlayId = playId;
        SaveRecord();
    }

    // Starts at the splash and plays until the home screen is up and has settled.
    void Boot() {
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("SplashScene"));
        WaitFor("home", 15);
        Wait(0.5);
    }

    // ---- steps ----
    // Plays one JSON step; a failure fails the test and returns false.
    bool Do(const std::string& jsonLine) {
        ScriptStatus status = Script->Do(jsonLine);
        EXPECT_TRUE(status.Ok()) << status.Message;
        return status.Ok();
    }
    // The step's status without failing the test (for steps meant to fail).
    ScriptStatus Try(const std::string& jsonLine) { return Script->Do(jsonLine); }
    bool Tap(const std::string& path) { return Do(R"({"tap": ")" + path + "\"}"); }
    bool Wait(double seconds) { return Do(R"({"wait": )" + std::to_string(seconds) + "}"); }
    bool WaitFor(const std::string& state, double timeout) {
        return Do(R"({"wait_for": ")" + state + R"(", "timeout": )" + std::to_string(timeout) + "}");
    }
    bool Key(const std::string& name, double hold = 0) {
        return Do(R"({"key": ")" + name + R"(", "hold": )" + std::to_string(hold) + "}");
    }
    // A tap, then long enough for what it opens or closes to finish its animation.
    bool TapAndSettle(const std::string& path, double seconds = 1.0) { return Tap(path) && Wait(seconds); }
    MatchReport Match() const { return Script->Match(); }

    // From the home screen to a running match on the saved row (a returning player: no popups).
    bool PlayFromHome() {
        return Tap("UI_ButtonTapToPlay/ButtonTapToPlay") && WaitFor("playing", 30) && Wait(0.5);
    }

    std::unique_ptr<ScriptRunner> Script;
    std::vector<std::string> Printed;  // the dump lines, in order

private:
    bool _wasHeadless = false;
};
