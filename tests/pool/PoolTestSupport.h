/*
 * Gives the pool tests a probe component and a fixture that sets up their world. The fixture
 * writes JSON templates that carry the probe, so a copy made from one records its own enables and
 * disables. It also sends the engine log into a list that tests can search for expected messages.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MonoBehaviour.h"
#include "support/EngineFixture.h"

// Counts the hooks a pooled copy gets.
struct PoolProbe : engine::MonoBehaviour {
    int Enabled = 0;
    int Disabled = 0;
    engine::Vector3 PositionAtEnable{0, 0, 0};
    void OnEnable() override {
        ++Enabled;
        // Read at the moment of waking, so a copy that is placed only after it was enabled would
        // show its old position here.
        PositionAtEnable = transform()->Position();
    }
    void OnDisable() override { ++Disabled; }
};

// A world with the effect templates in the resources and the log captured.
class PoolFixture : public EngineFixture {
protected:
    static constexpr const char* Catch = "Pool_Catch";

    void SetUp() override {
        EngineFixture::SetUp();
        // The list is static and outlives a test, so lines from an earlier test would otherwise
        // satisfy a later search.
        Logged().clear();
        engine::Log::SetSink(&Capture);
        WriteAsset("Resources/Pool_Catch.json",
                   R"({"objects": [{"name": "Pool_Catch", "components": [{"type": "PoolProbe"}]}]})");
        WriteAsset("Resources/Pool_ClaimItems.json",
                   R"({"objects": [{"name": "Pool_ClaimItems", "components": [{"type": "PoolProbe"}]}]})");
        WriteAsset("Resources/sound_pool.json",
                   R"({"objects": [{"name": "sound_pool", "components": [{"type": "PoolProbe"}]}]})");
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        EngineFixture::TearDown();
    }

    // Steps whole seconds of game time in 1/60 s frames.
    static void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    static bool LoggedContaining(std::string_view text) {
        for (auto& line : Logged())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // Static, because the log sink is a plain static function and has no fixture instance to write
    // to.
    static std::vector<std::string>& Logged() {
        static std::vector<std::string> lines;
        return lines;
    }

private:
    static void Capture(engine::LogLevel, std::string_view text) { Logged().emplace_back(text); }
};
