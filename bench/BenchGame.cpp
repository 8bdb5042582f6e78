/*
 * Prepares the engine and a fresh record for benchmarks that play the real game.
 */
#include "BenchGame.h"

#include <cstdlib>
#include <filesystem>

#include "data/VexSave.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Resources.h"

std::string BenchAssetsDir() {
    if (const char* env = std::getenv("HIDESEEK_ASSETS")) return env;
    // Two parent steps lead from this source file to the folder above bench, which holds assets.
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string();
}

void SetUpBenchGame(const std::string& folder) {
    // Later calls return at once whatever folder they name, so the first caller's folder stays in
    // use.
    static bool done = false;
    if (done) return;
    done = true;
    engine::Log::SetLevel(engine::LogLevel::Error);
    std::filesystem::path data = std::filesystem::temp_directory_path() / folder;
    // Emptying the folder keeps an earlier run's record out of this one.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::Application::SetDataPath(data.string());
    engine::PlayerPrefs::Open(data.string());
    engine::Resources::SetAssetsRoot(BenchAssetsDir());
    VexSave::Init();
    VexSave::SetFirstTutorial();
}
