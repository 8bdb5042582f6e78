// The write-through save: the whole record as JSON into the preference store, durably.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "data/BoosterModels.h"
#include "data/DailyRewardModels.h"
#include "data/GameModels.h"
#include "data/VexSave.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/JsonUtils.h"
#include "game/LevelModels.h"

namespace {

// A store on a temporary folder holding a record with every skin, box and day claimed.
class FullRecordStore {
public:
    FullRecordStore() {
        char pattern[] = "/tmp/save-bench-XXXXXX";
        if (mkdtemp(pattern)) _dir = pattern;
        engine::PlayerPrefs::Open(_dir);
        VexSave::InitTest();
        VexSave::Init();
        for (int day = 1; day <= 7; ++day) {
            DailyRewardModels::NextDay();
            DailyRewardModels::Claim(day);
        }
        for (auto type : {GameEnum::BoosterType::Magnet, GameEnum::BoosterType::Speed, GameEnum::BoosterType::GPS,
                          GameEnum::BoosterType::Invisible})
            BoosterModels::UpdateBooster(type, 3);
        for (int map = 0; map <= 3; ++map) LevelModels::PassLevel(map, 5);
        LevelModels::GetData().PlayId = 55;
        GameModels::SetGold(123456);
        GameModels::SetDiamond(789);
        GameModels::SetName("Player \"One\"");
    }
    ~FullRecordStore() {
        engine::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

private:
    std::string _dir;
};

void BM_SaveFullRecordDurable(benchmark::State& state) {
    FullRecordStore store;
    for (auto _ : state) {
        // A changed record each time: the store skips writing a value it already holds.
        VexSave::VexConfig.GameData->Gold ^= 1;
        VexSave::SaveVexConfig();
    }
    state.counters["bytes"] = static_cast<double>(JsonUtils::ExportDataString(VexSave::VexConfig).size());
}
BENCHMARK(BM_SaveFullRecordDurable)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A player's first start: an empty data folder, the record created and set up (skin, box, maps,
// free spin, sound switches) until everything is on disk.
void BM_FirstStartInit(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    std::string root = (std::filesystem::temp_directory_path() / "first-start-bench-XXXXXX").string();
    if (mkdtemp(root.data()) == nullptr) return state.SkipWithError("no temporary folder");
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string dir = root + "/" + std::to_string(run++);
        VexSave::VexConfig = VexConfig{};
        state.ResumeTiming();
        engine::PlayerPrefs::Open(dir);
        VexSave::Init();
        engine::PlayerPrefs::Close();
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_FirstStartInit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteFullRecordJson(benchmark::State& state) {
    FullRecordStore store;
    for (auto _ : state) benchmark::DoNotOptimize(JsonUtils::ExportDataString(VexSave::VexConfig));
}
BENCHMARK(BM_WriteFullRecordJson)->Unit(benchmark::kMicrosecond);

void BM_ReadFullRecordJson(benchmark::State& state) {
    FullRecordStore store;
    std::string text = JsonUtils::ExportDataString(VexSave::VexConfig);
    for (auto _ : state) benchmark::DoNotOptimize(JsonUtils::ParserDataFromJsonString<::VexConfig>(text));
}
BENCHMARK(BM_ReadFullRecordJson)->Unit(benchmark::kMicrosecond);

}  // namespace
