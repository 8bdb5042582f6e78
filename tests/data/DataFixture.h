#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/VexSave.h"
#include "data/WheelModels.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"

// A fresh preference store in its own folder, an empty record, a fixed clock and a seeded random
// source for every test; warnings are captured.
class DataFixture : public ::testing::Test {
protected:
    static constexpr engine::DateTime Start{2024, 3, 5, 14, 7, 9, 0};

    void SetUp() override {
        char pattern[] = "/tmp/data-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _dir = pattern;
        engine::PlayerPrefs::Open(_dir);
        VexSave::VexConfig = VexConfig{};
        WheelModels::RebuildDataList();
        engine::Random::InitState(12345);
        SetNow(Start);
        Warnings().clear();
        _savedLevel = engine::Log::GetLevel();
        engine::Log::SetLevel(engine::LogLevel::Warning);
        engine::Log::SetSink(&Capture);
    }

    void TearDown() override {
        engine::Log::SetSink(nullptr);
        engine::Log::SetLevel(_savedLevel);
        engine::Clock::ResetSource();
        engine::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

    static void SetNow(const engine::DateTime& now) {
        _now = now;
        engine::Clock::SetFixedLocal(now);
    }
    static void AdvanceSeconds(double seconds) { SetNow(_now.AddSeconds(seconds)); }
    static engine::DateTime Now() { return _now; }

    // The stored record text.
    static std::string Stored() { return engine::PlayerPrefs::GetString(VexSave::VexConfigKey); }

    const std::string& Dir() const { return _dir; }

    // Reopens the store, as a new run of the program would.
    void Restart() {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::Open(_dir);
        VexSave::VexConfig = VexConfig{};
        WheelModels::RebuildDataList();
    }

    // Inode of the store's file: every durable write replaces the file, so an unchanged inode
    // means nothing was written.
    static ino_t StoreInode() {
        struct stat info {};
        if (stat(engine::PlayerPrefs::FilePath().c_str(), &info) != 0) return 0;
        return info.st_ino;
    }

    static std::vector<std::string>& Warnings() {
        static std::vector<std::string> lines;
        return lines;
    }
    static bool Warned(std::string_view part) {
        for (const auto& line : Warnings())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

private:
    static void Capture(engine::LogLevel level, std::string_view text) {
        if (level >= engine::LogLevel::Warning) Warnings().emplace_back(text);
    }

    std::string _dir;
    engine::LogLevel _savedLevel = engine::LogLevel::Info;
    static inline engine::DateTime _now{};
};
