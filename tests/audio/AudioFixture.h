/*
 * Base for the audio tests: it swaps in a silent device, opens a preference store under the test's
 * assets folder and routes the engine log into a list. Test classes derive from it and call its
 * SetUp before adding clips, because SetUp empties the clip registry. The registry, the audio
 * system and the log are reached through static calls, so TearDown undoes what SetUp installed.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentBackend.h"
#include "engine/audio/Vibration.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/EngineFixture.h"

// A fresh world and preference store, the silent device, no clips but the ones a test adds,
// and the log captured.
class AudioFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::PlayerPrefs::Open(AssetsDir() + "/data");
        engine::AudioClips::UnloadAll();
        auto device = std::make_unique<engine::SilentBackend>();
        // Taken before the move below empties the unique_ptr; this pointer does not own the
        // device.
        _device = device.get();
        engine::AudioSystem::Install(std::move(device));
        engine::Vibration::ResetCount();
        Lines().clear();
        _savedLevel = engine::Log::GetLevel();
        engine::Log::SetLevel(engine::LogLevel::Info);
        engine::Log::SetSink(&Capture);
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        EngineFixture::TearDown();  // the world goes before the device: its sources stop their voices
        engine::Log::SetSink(nullptr);
        engine::Log::SetLevel(_savedLevel);
        engine::AudioSystem::Shutdown();
        engine::AudioClips::UnloadAll();
    }

    engine::SilentBackend& Device() { return *_device; }

    // A tone of exactly `seconds` (rounded to whole samples at 22050 Hz), registered by name.
    static std::shared_ptr<const engine::AudioClip> AddClip(const std::string& name, double seconds, double hz = 440) {
        const int rate = 22050;
        // At 22050 Hz, 0.5 s gives 11025 samples. Rounding keeps a product just under a whole
        // number from losing a sample.
        std::vector<int16_t> pcm(static_cast<size_t>(std::lround(seconds * rate)));
        for (size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = static_cast<int16_t>(12000 * std::sin(6.283185307 * hz * static_cast<double>(i) / rate));
        auto clip = std::make_shared<engine::AudioClip>(name, rate, std::move(pcm));
        engine::AudioClips::Add(clip);
        return clip;
    }

    // One list serves the whole test run, which is why SetUp clears it.
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    // Counts lines, not occurrences: a line holding `part` twice counts once.
    static int CountLines(std::string_view part) {
        int n = 0;
        for (const auto& line : Lines())
            if (line.find(part) != std::string::npos) ++n;
        return n;
    }

private:
    static void Capture(engine::LogLevel, std::string_view text) { Lines().emplace_back(text); }

    engine::SilentBackend* _device = nullptr;
    engine::LogLevel _savedLevel = engine::LogLevel::Info;
};
