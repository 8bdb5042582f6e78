#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

#include "app/script/ScriptRunner.h"
#include "app/script/WidgetPath.h"
#include "data/VexSave.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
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
        Warnings().clear();
        engine::Log::SetSink(Capture);
        NewRunner();
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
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
    // The step's status without failing the test (for steps meant to fail); after a failure the
    // script goes on with a fresh runner, as a new run would.
    ScriptStatus Try(const std::string& jsonLine) {
        ScriptStatus status = Script->Do(jsonLine);
        if (!status.Ok()) NewRunner();
        return status;
    }
    void NewRunner() {
        Script = std::make_unique<ScriptRunner>([this](const std::string& line) { Printed.push_back(line); });
    }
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
    // Waits (up to `seconds`) for the widget at `path` to be shown, then taps it: buttons that
    // come late (a popup's no-thanks) are tapped as soon as a person could.
    bool TapWhenShown(const std::string& path, double seconds) {
        for (int frame = 0; frame < ScriptStep::FramesOf(seconds); ++frame) {
            std::string error;
            if (WidgetPath::ScreenCentre(path, error)) return Wait(0.2) && Tap(path);
            if (!Do(R"({"frames": 1})")) return false;
        }
        ADD_FAILURE() << path << " was not shown within " << seconds << " s";
        return false;
    }
    // Frames until `popup` is open and has finished opening; false (and a failure) after `seconds`.
    bool WaitForPopup(const std::string& popup, double seconds) {
        for (int frame = 0; frame < ScriptStep::FramesOf(seconds); ++frame) {
            const std::vector<std::string> open = Match().Popups;
            if (std::find(open.begin(), open.end(), popup) != open.end()) return Wait(1);
            if (!Do(R"({"frames": 1})")) return false;
        }
        ADD_FAILURE() << popup << " did not open within " << seconds << " s; open: " << Match().ToJson();
        return false;
    }

    // From the home screen to a running match on the saved row (a returning player: no popups).
    // From the fifth row on the play tap opens the role popup; its close button leaves it.
    bool PlayFromHome() {
        if (!DismissStartPopups() || !Tap("UI_ButtonTapToPlay/ButtonTapToPlay")) return false;
        if (LevelModels::GetData().PlayId > 3 && !(Wait(1) && Tap("PopupChooseYourRole/PanelMain/ButtonClose")))
            return false;
        return WaitFor("playing", 30) && Wait(0.5);
    }
    // Closes what opens by itself at start (the daily reward of a new day, the name of a first
    // start) with its close button, as a person would.
    bool DismissStartPopups() {
        for (const std::string& popup : Match().Popups) {
            if (popup != "PopupDailyReward" && popup != "PopupInputName") continue;
            if (!TapAndSettle(popup + "/PanelMain/ButtonClose")) return false;
        }
        return true;
    }
    // A returning player on campaign row `playId`, booted and playing.
    bool PlayRow(int playId) {
        ReturningPlayer(playId);
        Boot();
        return PlayFromHome();
    }
    // The first campaign row of `map` with `rule`, or -1.
    static int RowOf(int map, GameEnum::LevelType rule) {
        for (const LevelConfig& row : LevelModels::GetMapLevel(map))
            if (row.LevelType == rule) return row.PlayId;
        return -1;
    }
    static P_Controller* Player() {
        P_Controller* p = engine::FindObjectOfType<P_Controller>();
        return p && p->Character ? p : nullptr;
    }
    // Puts the player's character at `position`, as a checkpoint or a closet would.
    static void PutPlayerAt(const engine::Vector3& position) {
        engine::GameObject* mark = engine::GameObject::Create("Mark");
        mark->transform()->SetPosition(position);
        if (P_Controller* p = Player()) p->SetPosition(mark->transform());
        engine::DestroyImmediate(mark);
    }

    // Warnings and errors logged so far (they still go to stderr).
    static std::vector<std::string>& Warnings() {
        static std::vector<std::string> lines;
        return lines;
    }
    // The lines of Warnings() that contain `part`.
    static std::vector<std::string> WarningsWith(const std::string& part) {
        std::vector<std::string> out;
        for (const std::string& w : Warnings())
            if (w.find(part) != std::string::npos) out.push_back(w);
        return out;
    }
    // No game code reached for a scene manager that was not there (or not yet shown).
    static void ExpectNoEmptySingletons() {
        EXPECT_EQ(WarningsWith("SingletonGame:"), std::vector<std::string>{});
    }

    std::unique_ptr<ScriptRunner> Script;
    std::vector<std::string> Printed;  // the dump lines, in order

private:
    static void Capture(engine::LogLevel level, std::string_view text) {
        if (level < engine::LogLevel::Warning) return;
        Warnings().emplace_back(text);
        std::fprintf(stderr, "%s\n", std::string(text).c_str());
    }
    bool _wasHeadless = false;
};
