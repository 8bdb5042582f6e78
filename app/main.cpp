#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/AutoplayRunner.h"
#include "app/CommandLine.h"
#include "app/ExitCodes.h"
#include "app/ExitSignals.h"
#include "app/Paths.h"
#include "app/ScriptMode.h"
#include "app/sweep/BalanceSweep.h"
#include "app/sweep/SweepRow.h"
#include "app/WindowRunner.h"
#include "data/VexSave.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/LogFile.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Random.h"
#include "engine/i18n/Translation.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSerializer.h"
#include "engine/sdk/Sdk.h"
#include "engine/window/MessageDialog.h"
#include "engine/window/WindowLoop.h"
#include "framework/GameLanguage.h"
#include "framework/GameSettings.h"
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

// Opens the store for this run: the data folder's lock first, so no second instance can write over
// this one's progress. Returns false when the run must not go on (the folder is in use).
bool OpenStore(const CommandLine& cl, const std::string& dataDir, bool headless, engine::DataFolderLock& lock) {
    using engine::DataFolderLock;
    using engine::PlayerPrefs;
    std::string detail;
    const DataFolderLock::Result result = lock.Acquire(dataDir, detail);
    if (cl.ReadOnly) {
        lock.Release();  // a run that writes nothing must not keep another from starting
        if (result == DataFolderLock::Result::InUse) engine::Log::Warning("hideseek: ", detail, "; playing without saving");
        PlayerPrefs::OpenReadOnly(dataDir, result == DataFolderLock::Result::InUse ? detail : "started with --read-only");
        return true;
    }
    if (result == DataFolderLock::Result::InUse) {
        const std::string message = detail + ". Quit it first, or start with --read-only to play without saving.";
        std::cerr << "hideseek: " << message << "\n";
        std::string sentence = message;
        sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
        if (!headless && !engine::MessageDialog::ShowError("Hide & Seek", sentence))
            engine::Log::Warning("hideseek: no dialog could be shown");
        return false;
    }
    if (result == DataFolderLock::Result::Unavailable)
        engine::Log::Warning("hideseek: ", detail, "; running without the one-instance lock");
    PlayerPrefs::Open(dataDir);
    return true;
}

// The end of every run that opened the store: objects go (their last changes included), then the
// store is written out; a run whose progress is not on disk does not end as a success.
int Finish(int code) {
    engine::PlayerLoop::Shutdown();
    engine::AudioSystem::Shutdown();
    if (!engine::PlayerPrefs::SaveBeforeExit()) {
        std::cerr << "hideseek: progress is not being saved: " << engine::PlayerPrefs::SaveProblem() << "\n";
        if (code == ExitCodes::Done) code = ExitCodes::NotSaved;
    }
    engine::PlayerPrefs::Close();
    if (code == ExitCodes::Done && ExitSignals::Received() != 0) code = ExitSignals::ExitCodeFor(ExitSignals::Received());
    return code;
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
        std::cerr << "hideseek: " << error << "\n"
                  << CommandLine::Usage();
        return ExitCodes::BadOptions;
    }
    const CommandLine& cl = *parsed;
    if (cl.Help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (cl.Version) {
        std::cout << "hideseek " << engine::Application::VersionLine() << "\n";
        return 0;
    }
    engine::Log::SetLevel(ParseLevel(cl.LogLevel));
    // Printing the store changes nothing worth a log file of its own.
    if (!cl.DumpPrefs) {
        std::string logError;
        if (engine::LogFile::Open(Paths::LogDir(cl.DataDir), logError))
            engine::Log::Info("hideseek ", engine::Application::VersionLine(), "; log file \"", engine::LogFile::Path(),
                              "\"");
        else
            engine::Log::Warning("Log: ", logError, "; logging to stderr only");
    }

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
        return ExitCodes::BadOptions;
    }

    std::string dataDir = Paths::DataDir(cl.DataDir);
    engine::Application::SetDataPath(dataDir);
    if (cl.DumpPrefs) {
        engine::PlayerPrefs::OpenReadOnly(dataDir, "--dump-prefs only reads");
        std::cout << engine::PlayerPrefs::DumpJson() << "\n";
        return ExitCodes::Done;
    }
    const bool scripted = !cl.Script.empty();
    // The autopilot plays on screen unless --headless says otherwise; a script plays headless unless --window.
    bool headless = cl.Headless || (scripted && !cl.Window);
    engine::DataFolderLock lock;
    if (!OpenStore(cl, dataDir, headless, lock)) return ExitCodes::FolderInUse;
    ExitSignals::Install();  // after the dialog above, which a signal may simply end
    engine::Translation::SetCatalogueFolder(Paths::FindCatalogues());
    GameLanguage::Apply();
    GameSettings::ApplyVolumes();
    engine::sdk::SdkSettings sdk =
        engine::sdk::SdkSettings::LoadFile((std::filesystem::path(dataDir) / engine::sdk::SdkSettings::FileName).string());
    cl.ApplyTo(sdk);
    engine::sdk::Sdk::Configure(sdk);

    std::string assets = Paths::FindAssets(cl.AssetsDir);
    if (!std::filesystem::is_directory(assets + "/scenes")) {
        std::cerr << "hideseek: no assets at \"" << assets << "\" (use --assets DIR)\n";
        return Finish(ExitCodes::Failed);
    }
    engine::Resources::SetAssetsRoot(assets);
    if (cl.Seed) engine::Random::InitState(*cl.Seed);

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
    if (cl.Autoplay && headless) return Finish(RunAutoplay(autoplay));
    if (cl.Autoplay) {
        // The demo: the autopilot plays on screen, through the same session as headless runs.
        AutoplaySession session(autoplay);
        if (!session.Start()) return Finish(ExitCodes::Failed);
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
        window.RenderScale = cl.RenderScale;
        int windowCode = RunWindowed(window);
        return Finish(windowCode != 0 ? windowCode : code);
    }

    const char* first = FirstScene();
    // The splash scene initialises the record; without it the program does so itself.
    if (std::string(first) != "SplashScene") VexSave::Init();
    if (!engine::SceneManager::LoadSceneNow(first)) return Finish(ExitCodes::Failed);
    if (scripted) {
        WindowOptions window;
        window.Fullscreen = cl.Fullscreen;
        window.RenderScale = cl.RenderScale;
        int code = RunScript(cl.Script, cl.Window, window);
        if (cl.DumpScene) std::cout << engine::SceneSerializer::DumpScenes() << "\n";
        return Finish(code);
    }
    if (!headless) {
        WindowOptions window;
        window.Frames = cl.Frames;
        window.ScreenshotPath = cl.Screenshot;
        // A person's window opens as they left it; a screenshot is always the plain 1280x720 picture.
        const bool keepsSettings = cl.Screenshot.empty();
        const GameSettings::WindowSize size =
            keepsSettings ? GameSettings::Window() : GameSettings::WindowSize{1280, 720};
        window.Width = size.Width;
        window.Height = size.Height;
        window.Fullscreen = cl.Fullscreen || (keepsSettings && GameSettings::Fullscreen());
        window.RenderScale = cl.RenderScale;
        int code = RunWindowed(window);
        if (keepsSettings) {
            const engine::WindowRunStats& run = engine::WindowLoop::LastRun();
            // Only what the player changed is stored: --fullscreen is for one run.
            if (run.EndedFullscreen != window.Fullscreen) GameSettings::SetFullscreen(run.EndedFullscreen);
            if (run.WindowedWidth != size.Width || run.WindowedHeight != size.Height)
                GameSettings::SetWindow({run.WindowedWidth, run.WindowedHeight});
        }
        if (cl.DumpScene) std::cout << engine::SceneSerializer::DumpScenes() << "\n";
        return Finish(code);
    }
    int frames = cl.Frames >= 0 ? cl.Frames : HeadlessDemoFrames;
    for (int i = 0; i < frames && !engine::Application::IsQuitRequested(); ++i)
        engine::PlayerLoop::Step(HeadlessFrame);

    if (cl.DumpScene) std::cout << engine::SceneSerializer::DumpScenes() << "\n";
    return Finish(ExitCodes::Done);
}
