#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "engine/core/Application.h"
#include "engine/render/PictureRenderer.h"
#include "engine/render/Pictures.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/window/GameWindow.h"
#include "engine/window/WindowLoop.h"
#include "game/Constants.h"

// What the pictures of skins, boxes, portraits and maps cost to draw, and the window's frames
// while they are drawn at the start of a run. Under Xvfb with two cores, as the window benchmark:
//   taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" build/bench/hideseek_bench --benchmark_filter=Picture
namespace {

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

// Each picture the atlases name drawn on its own, waiting for the GPU: milliseconds by kind.
void BM_PictureDrawEach(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    SetUpBenchGame("hideseek_picture_bench");
    engine::GameWindow window;
    engine::WindowOptions options;
    options.Hidden = true;
    std::string error;
    if (!window.Open(options, engine::ShaderApi::Gl33, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::SceneRenderer scene;
    if (!scene.Init(engine::ShaderApi::Gl33, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::map<std::string, std::vector<double>> byKind;
    for (auto _ : state) {
        engine::PictureRenderer pictures;
        pictures.Init();  // expects every picture of the atlases
        // One at a time, in the order the window would draw them.
        while (engine::Pictures::Pending() > 0) {
            const auto before = std::chrono::steady_clock::now();
            const std::optional<engine::Pictures::Request> next = engine::Pictures::NextRequest();
            engine::Pictures::Find(next->Name, {next->Width / 2.f, next->Height / 2.f});  // back at the front
            pictures.DrawPending(scene, 0.0);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
            byKind[next->Name.substr(0, next->Name.find('/'))].push_back(ms);
        }
        state.counters["pictures"] = pictures.Stats().Drawn;
        state.counters["warm_up_ms"] = pictures.Stats().WarmUpSeconds * 1000.0;
        state.counters["all_ms"] = pictures.Stats().Seconds * 1000.0;
        pictures.Shutdown();
    }
    for (const auto& [kind, ms] : byKind) {
        state.counters[kind + "_median_ms"] = Percentile(ms, 0.5);
        state.counters[kind + "_max_ms"] = Percentile(ms, 1.0);
    }
    scene.Shutdown();
    window.Close();
}
BENCHMARK(BM_PictureDrawEach)->Iterations(1)->Unit(benchmark::kMillisecond);

// The home screen in a 1280x720 window from its first frame: frame times while the pictures are
// drawn (a few a frame, within the frame's budget) against the frames after.
void BM_PictureWindowFramesWhileDrawing(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    SetUpBenchGame("hideseek_picture_bench");
    engine::Application::SetHeadless(false);
    for (auto _ : state) {
        state.PauseTiming();
        const bool loaded = engine::SceneManager::LoadSceneNow(Constants::GameScene);
        state.ResumeTiming();
        if (!loaded) {
            state.SkipWithError("the home screen did not load");
            break;
        }
        std::vector<bool> drawing;
        engine::WindowOptions options;
        options.Frames = 240;
        options.FixedDeltaTime = 1.0 / 60.0;
        options.MeasureFrameRate = true;
        options.Unpaced = true;
        options.AfterStep = [&drawing](int) { drawing.push_back(engine::Pictures::Pending() > 0); };
        if (engine::WindowLoop::Run(options) != 0) {
            state.SkipWithError("the window could not be opened");
            break;
        }
        const std::vector<double>& all = engine::WindowLoop::LastRun().FrameMilliseconds;
        std::vector<double> during, after;
        // The first frames build the font atlas and upload the meshes, pictures or not.
        for (size_t i = 5; i < all.size() && i < drawing.size(); ++i) (drawing[i] ? during : after).push_back(all[i]);
        state.counters["frames_drawing"] = static_cast<double>(during.size());
        state.counters["drawing_median_ms"] = Percentile(during, 0.5);
        state.counters["drawing_max_ms"] = Percentile(during, 1.0);
        state.counters["after_median_ms"] = Percentile(after, 0.5);
        state.counters["after_max_ms"] = Percentile(after, 1.0);
    }
    engine::Application::SetHeadless(true);
}
BENCHMARK(BM_PictureWindowFramesWhileDrawing)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
