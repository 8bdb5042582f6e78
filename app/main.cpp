#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/AutoplayRunner.h"
#include "app/CommandLine.h"
#include "app/Paths.h"
#include "app/ScriptMode.h"
#include "app/sweep/BalanceSweep.h"
#include "app/sweep/SweepRow.h"
#include "app/WindowRunner.h"
#include "data/VexSave.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSerializer.h"
#include "engine/sdk/Sdk.h"
#include "game/player/InputMode.h"
#include "game/player/P_Controller.h"

namespace {

constexpr double HeadlessFrame = 1.0 / 60.0;
constexpr int HeadlessDemoFrames = 600;

engine::LogLevel ParseLevel(const std::string& s) {
    if (s == "debug") return engine::LogLevel::Debug;
    if (s == "warning") return engine::LogLevel::Warning;
    if (s == "error") return engine::LogLevel::Error;
    return engine::LogLevel::Info;
}

const char* FirstScene() {
    for (const char* name : {"SplashScene", "GameScene", "StartScene"})
        if (engine::SceneManager::SceneExists(name)) return name;
    return "SplashScene";
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = CommandLine::Parse(argc, argv, error);
    if (!parsed) {
        std::cerr << "hideseek: " << error << "\n" << CommandLine::Usage();
        return 2;
    }
    const CommandLine& cl = *parsed;
    if (cl.Help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    engine::Log::SetLevel(ParseLevel(cl.LogLevel));

    if (cl.Sweep) {
        // The workers are this program: they find the assets the same way.
        std::error_code ec;
        const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
        return RunSweep(cl.SweepSettings, ec ? std::string(argv[0]) : self, cl.AssetsDir);
    }
    std::string sweepTable;
    int sweepRow = 0;
    if (!cl.SweepRow.empty() && !SweepRow::Parse(cl.SweepRow, sweepTable, sweepRow, error)) {
        std::cerr << "hideseek: " << error << "\n";
        return 2;
    }

    std::string dataDir = Paths::DataDir(cl.DataDir);
    engine::Application::SetDataPath(dataDir);
    engine::PlayerPrefs::Open(dataDir);
    engine::sdk::SdkSettings sdk =
        engine::sdk::SdkSettings::LoadFile((std::filesystem::path(dataDir) / engine::sdk::SdkSettings::FileName).string());
    cl.ApplyTo(sdk);
    engine::sdk::Sdk::Configure(sdk);
    if (cl.DumpPrefs) {
        std::cout << engine::PlayerPrefs::DumpJson() << "\n";
        return 0;
    }

    std::string assets = Paths::FindAssets(cl.AssetsDir);
    if (!std::filesystem::is_directory(assets + "/scenes")) {
        std::cerr << "hideseek: no assets at \"" << assets << "\" (use --assets DIR)\n";
        return 1;
    }
    engine::Resources::SetAssetsRoot(assets);
    if (cl.Seed) engine::Random::InitState(*cl.Seed);

    const bool scripted = !cl.Script.empty();
    // The autopilot plays on screen unless --headless says otherwise; a script plays headless unless --window.
    bool headless = cl.Headless || (scripted && !cl.Window);
    engine::Application::SetHeadless(headless);
    engine::Application::SetTargetFrameRate(60);
    // Only a person at the window picks a mode; headless runs keep the templates' (or the autopilot's) input.
    if (!headless && !cl.Autoplay) {
        P_Controller::ChosenMode = InputMode::Resolve(cl.Input.empty() ? std::nullopt : InputMode::Parse(cl.Input));
        if (P_Controller::ChosenMode) engine::Log::Info("Input: ", GameEnum::ToString(*P_Controller::ChosenMode), " mode");
    }

    AutoplayOptions autoplay;
    autoplay.Matches = cl.Matches > 0 ? cl.Matches : (cl.Headless ? 1 : 0);
    autoplay.Answers.IsWatchOffers = cl.Offers == "watch";
    autoplay.Answers.RateStars = cl.RateStars;
    if (cl.Autoplay && !sweepTable.empty()) autoplay.Role = SweepRow::PlaceRecord(sweepTable, sweepRow, cl.Seed.value_or(0));
    if (cl.Autoplay && headless) {
        int rc = RunAutoplay(autoplay);
        engine::PlayerLoop::Shutdown();
        engine::AudioSystem::Shutdown();
        return rc;
    }
    if (cl.Autoplay) {
        // The demo: the autopilot plays on screen, through the same session as headless runs.
        AutoplaySession session(autoplay);
        if (!session.Start()) return 1;
        int code = 0;
        engine::PlayerLoop::AddSystem(engine::LoopPhase::EndOfFrame, [&] {
            if (std::optional<int> done = session.AfterFrame(); done && !engine::Application::IsQuitRequested()) {
                code = *done;
                engine::Application::Quit();
            }
        });
        WindowOptions window;
        window.Frames = cl.Frames;
        window.ScreenshotPath = cl.Screenshot;
        window.Fullscreen = cl.Fullscreen;
        int windowCode = RunWindowed(window);
        engine::PlayerLoop::Shutdown();
        engine::AudioSystem::Shutdown();
        return windowCode != 0 ? windowCode : code;
    }

    const char* first = FirstScene();
    // The splash scene initialises the record; without it the program does so itself.
    if (std::string(first) != "SplashScene") VexSave::Init();
    if (!engine::SceneManager::LoadSceneNow(first)) return 1;
    if (scripted) {
        WindowOptions window;
        window.Fullscreen = cl.Fullscreen;
        int code = RunScript(cl.Script, cl.Window, window);
        if (cl.DumpScene) std::cout << engine::SceneSerializer::DumpScenes() << "\n";
        engine::PlayerLoop::Shutdown();
        engine::AudioSystem::Shutdown();
        return code;
    }
    if (!headless) {
        WindowOptions window;
        window.Frames = cl.Frames;
        window.ScreenshotPath = cl.Screenshot;
        window.Fullscreen = cl.Fullscreen;
        int code = RunWindowed(window);
        if (cl.DumpScene) std::cout << engine::SceneSerializer::DumpScenes() << "\n";
        engine::PlayerLoop::Shutdown();
        engine::AudioSystem::Shutdown();
        return code;
    }
    int frames = cl.Frames >= 0 ? cl.Frames : HeadlessDemoFrames;
    for (int i = 0; i < frames && !engine::Application::IsQuitRequested(); ++i)
        engine::PlayerLoop::Step(HeadlessFrame);

    if (cl.DumpScene) std::cout << engine::SceneSerializer::DumpScenes() << "\n";
    engine::PlayerLoop::Shutdown();
    engine::AudioSystem::Shutdown();
    return 0;
}
