#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/PlayerLoop.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

// A store on the temporary folder ($TMPDIR): point it at the disk the game saves to for real figures.
class PrefsFolder {
public:
    PrefsFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
        PlayerPrefs::Open(_path);
        PlayerPrefs::SetInt("level", 12);
        PlayerPrefs::SetString("name", "Player");
    }
    ~PrefsFolder() {
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    bool Ok() const { return !_path.empty(); }

private:
    std::string _path;
};

// One durable write of a value the size of the game's saved record.
void BM_SetStringDurable2KB(benchmark::State& state) {
    PrefsFolder folder;
    if (!folder.Ok()) return state.SkipWithError("no temporary folder");
    std::string record(2048, 'r');
    int i = 0;
    for (auto _ : state) {
        record[0] = static_cast<char>('a' + (i++ & 15));  // a real change, so every write reaches the disk
        PlayerPrefs::SetString("record", record);
    }
}
BENCHMARK(BM_SetStringDurable2KB)->Unit(benchmark::kMicrosecond);

void BM_SetIntDurable(benchmark::State& state) {
    PrefsFolder folder;
    if (!folder.Ok()) return state.SkipWithError("no temporary folder");
    int i = 0;
    for (auto _ : state) PlayerPrefs::SetInt("coins", i++);
}
BENCHMARK(BM_SetIntDurable)->Unit(benchmark::kMicrosecond);

// What a save costs the frame: one logic frame of an empty world whose update changes one key
// (argument 1) or nothing (0, the frame's own cost). Between frames, untimed, Save() lets the
// store finish what it is writing, as the 16 ms of a real frame would; max_us is the worst frame.
void BM_FrameThatSavesOneKey(benchmark::State& state) {
    PrefsFolder folder;
    if (!folder.Ok()) return state.SkipWithError("no temporary folder");
    const bool change = state.range(0) != 0;
    int i = 0;
    const int id = engine::PlayerLoop::AddSystem(engine::LoopPhase::Update, [&] {
        if (change) PlayerPrefs::SetInt("coins", ++i);
    });
    double worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine::PlayerLoop::Step(1.0 / 60.0);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        PlayerPrefs::Save();
    }
    engine::PlayerLoop::RemoveSystem(id);
    state.counters["max_us"] = worst * 1e6;
}
BENCHMARK(BM_FrameThatSavesOneKey)->Arg(0)->Arg(1)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
