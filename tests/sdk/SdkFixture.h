/*
 * Gives SDK tests a repeatable environment by pointing the engine's process-wide data path, clock
 * and log sink at values of its own, and putting them back in TearDown. A test edits its Settings
 * copy, makes it current, steps frames and then examines either the JSON lines in its folder or
 * the captured log text. The captured lines and their mutex are static and so shared by all
 * fixtures of the process, which is why SetUp empties them.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/detail/JsonLineLog.h"
#include "engine/sdk/Sdk.h"

// A clean world and fresh stand-ins per test, a data folder of its own, a fixed clock and the log
// captured. Ads take no time unless a test says so.
class SdkFixture : public EngineFixture {
protected:
    // Logged times can be compared literally against this; a test that needs a later time of day
    // sets the clock again.
    static constexpr engine::DateTime Now{2024, 5, 1, 12, 0, 0, 0};

    void SetUp() override {
        EngineFixture::SetUp();
        // mkdtemp replaces the X's in place, so this must be a writable array, and the folder's
        // name is read from it only afterwards.
        char pattern[] = "/tmp/hideseek-sdk-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _dataDir = pattern;
        engine::Application::SetDataPath(_dataDir);
        engine::Application::SetHeadless(false);
        engine::PlayerPrefs::Close();
        engine::Clock::SetFixedLocal(Now);
        // Lines left by an earlier test would satisfy Logged or fill Errors.
        Lines().clear();
        _level = engine::Log::GetLevel();
        engine::Log::SetLevel(engine::LogLevel::Info);
        engine::Log::SetSink(&Capture);
        // The durations are zeroed before ResetForTests, which is handed these settings; fields
        // not named here keep their SdkSettings defaults.
        Settings.InitDelay = Settings.LoadDelay = Settings.AdLength = 0;
        Settings.AnalyticsCheckDelay = Settings.ReviewDelay = Settings.SignInDelay = 0;
        engine::sdk::Sdk::ResetForTests(Settings);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::sdk::Sdk::ResetForTests();
        engine::Log::SetSink(nullptr);
        engine::Log::SetLevel(_level);
        engine::Clock::ResetSource();
        engine::Application::SetHeadless(false);
        engine::Application::SetDataPath("");
        engine::PlayerPrefs::Close();
        // Removed last, after the data path has moved away and the prefs are closed.
        std::filesystem::remove_all(_dataDir);
    }

    // Changes of Settings after SetUp take effect through this.
    void Apply() { engine::sdk::SdkSettings::Current() = Settings; }

    // Counts 60 frames to the second. The added 0.5 rounds to the nearest frame, so a product just
    // under a whole number loses none: 0.1 s gives 6 frames, 1.55 s gives 93.
    static void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    // A missing file yields an empty list, while a line that is not valid JSON throws and fails
    // the test.
    std::vector<nlohmann::json> ReadLines(const char* fileName) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(std::filesystem::path(_dataDir) / fileName);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    std::vector<std::string> EventNames(const char* fileName) const {
        std::vector<std::string> names;
        for (const auto& l : ReadLines(fileName)) names.push_back(l["name"].get<std::string>());
        return names;
    }
    static int Count(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    // The lock is needed because engine code may log from another thread. The searched text
    // includes the "E:" or "I:" prefix.
    static bool Logged(std::string_view text) {
        std::lock_guard lock(Mutex());
        for (const auto& l : Lines())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // Comparing rfind at position 0 is a starts-with test. The result is a copy, so callers use it
    // without holding the lock.
    static std::vector<std::string> Errors() {
        std::lock_guard lock(Mutex());
        std::vector<std::string> out;
        for (const auto& l : Lines())
            if (l.rfind("E:", 0) == 0) out.push_back(l);
        return out;
    }
    const std::string& DataDir() const { return _dataDir; }

    engine::sdk::SdkSettings Settings;

private:
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
    // Static, so that its plain address can serve as the sink; this is also why the lines cannot
    // be members. Levels other than Error, warnings included, get "I:".
    static void Capture(engine::LogLevel level, std::string_view text) {
        std::lock_guard lock(Mutex());
        Lines().push_back((level == engine::LogLevel::Error ? "E:" : "I:") + std::string(text));
    }
    std::string _dataDir;
    engine::LogLevel _level = engine::LogLevel::Info;
};
