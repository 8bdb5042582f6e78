#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "data/VexSave.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/window/WindowLoop.h"
#include "game/Constants.h"
#include "game/LevelModels.h"
#include "app/autopilot/Autopilot.h"
#include "game/match/Mission.h"
#include "game/player/P_Callback.h"
#include "ui/hud/PendingPopups.h"

// Frame times of the game in a 1280x720 window, mid-match in the busiest row of each map, waiting
// for the GPU every frame, the world at the scale the frame times choose (scale_median). Run it
// under Xvfb with two cores for the software renderer's figures:
//   LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" build/bench/hideseek_bench --benchmark_filter=WindowFrame
namespace {

constexpr double Frame = 1.0 / 60.0;
constexpr int WarmUpFrames = 30;  // font atlas, first uploads
constexpr int MeasuredFrames = 600;

void SetUpGame() {
    SetUpBenchGame("hideseek_render_bench");
    Mission::ShowWinPopup = [](GameEnum::EndGameType) {};
    Mission::ShowRatePopup = [](GameEnum::EndGameType) {};
    P_Callback::ShowLosePopup = [] {};
    PendingPopups::ShowTimeUp = [] {};
}

// The row of the map with the most hiders, seekers and items (-1 when the map has none).
int BusiestRow(int map) {
    int best = -1, most = -1;
    for (const LevelConfig& row : LevelModels::DataList()) {
        if (row.Id != map) continue;
        int load = row.NumberBaby + row.NumberAdult + row.MaxItem;
        if (load > most) most = load, best = row.PlayId;
    }
    return best;
}

// CPU time of every thread of the process (the rasteriser's too), in seconds.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

void BM_WindowFrameBusiestRow(benchmark::State& state) {
    const int map = static_cast<int>(state.range(0));
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    if (!std::filesystem::exists(BenchAssetsDir() + "/Resources/Mission_" + std::to_string(map) + ".json")) {
        state.SkipWithError("this map is not built yet");
        return;
    }
    int row = BusiestRow(map);
    if (row < 0) {
        state.SkipWithError("no level row plays this map");
        return;
    }
    SetUpGame();
    engine::Application::SetHeadless(false);
    for (auto _ : state) {
        state.PauseTiming();
        engine::Random::InitState(7);
        LevelModels::GetData().PlayId = row;
        bool loaded = engine::SceneManager::LoadSceneNow(Constants::GameScene);
        engine::Ref<Autopilot> pilot;
        if (loaded) pilot = engine::GameObject::Create("Autopilot")->AddComponent<Autopilot>();
        // Through the choice without drawing, so every measured frame is a running match.
        for (int i = 0; i < 60 * 60 && pilot && !pilot->IsMatchStarted(); ++i) engine::PlayerLoop::Step(Frame);
        if (!pilot || !pilot->IsMatchStarted()) {
            state.SkipWithError("the match did not start");
            break;
        }
        state.ResumeTiming();
        engine::WindowOptions options;
        options.Frames = WarmUpFrames + MeasuredFrames;
        options.FixedDeltaTime = Frame;
        options.MeasureFrameRate = true;
        options.Unpaced = true;
        // HIDESEEK_RENDER_SCALE=0.5 holds the world at that scale (0.5 to 1) instead of choosing it.
        if (const char* scale = std::getenv("HIDESEEK_RENDER_SCALE")) options.RenderScale = std::strtof(scale, nullptr);
        double cpuAtStart = 0;
        options.AfterStep = [&cpuAtStart](int frame) {
            if (frame == WarmUpFrames + 1) cpuAtStart = ProcessCpuSeconds();
        };
        int code = engine::WindowLoop::Run(options);
        const double cpu = ProcessCpuSeconds() - cpuAtStart;
        if (code != 0) {
            state.SkipWithError("the window could not be opened");
            break;
        }
        const auto& all = engine::WindowLoop::LastRun().FrameMilliseconds;
        std::vector<double> ms(all.begin() + std::min<size_t>(WarmUpFrames, all.size()), all.end());
        state.counters["median_ms"] = Percentile(ms, 0.5);
        state.counters["p99_ms"] = Percentile(ms, 0.99);
        state.counters["fps_median"] = Percentile(ms, 0.5) > 0 ? 1000.0 / Percentile(ms, 0.5) : 0;
        const auto& scales = engine::WindowLoop::LastRun().FrameScales;
        std::vector<double> drawnAt(scales.begin() + std::min<size_t>(WarmUpFrames, scales.size()), scales.end());
        // The share of the window's size the world was drawn at (dynamic resolution).
        state.counters["scale_median"] = Percentile(drawnAt, 0.5);
        state.counters["scale_min"] = drawnAt.empty() ? 0 : *std::min_element(drawnAt.begin(), drawnAt.end());
        // The work of a frame on all threads: what the machine's load does not stretch.
        state.counters["cpu_ms"] = cpu * 1000.0 / MeasuredFrames;
        state.counters["row"] = row;
        state.counters["drawn"] = engine::WindowLoop::LastRun().LastFrame.Objects;
        state.counters["draw_calls"] = engine::WindowLoop::LastRun().LastFrame.DrawCalls;
    }
    engine::Application::SetHeadless(true);
}
BENCHMARK(BM_WindowFrameBusiestRow)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
