#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/Constants.h"
#include "game/LevelModels.h"
#include "app/autopilot/Autopilot.h"
#include "game/match/Mission.h"
#include "game/player/P_Controller.h"

namespace {

constexpr double Frame = 1.0 / 60.0;
// Map 0's busiest campaign row: 9 hiders, 5 seekers and 5 items besides the level's monsters and wanderers.
constexpr int BusiestMap0Row = 27;

// Headless game with a throw-away record. The scene's own end-of-match popups stay: the autopilot
// answers them, and without them it waits for a popup after every catch until it gives up.
void SetUpGame() {
    engine::Application::SetHeadless(true);
    SetUpBenchGame("hideseek_match_bench");
}

// Loads the match scene on `playId` and lets the autopilot tap through the choice until the
// match runs. Returns the autopilot, or none when the match did not start.
Autopilot* StartMatch(int playId, unsigned seed) {
    engine::Random::InitState(seed);
    LevelModels::GetData().PlayId = playId;
    if (!engine::SceneManager::LoadSceneNow(Constants::GameScene)) return nullptr;
    Autopilot* pilot = engine::GameObject::Create("Autopilot")->AddComponent<Autopilot>();
    engine::Ref<Autopilot> ref = pilot;
    for (int i = 0; i < 60 * 120 && ref && !ref->IsMatchStarted(); ++i) engine::PlayerLoop::Step(Frame);
    return ref && ref->IsMatchStarted() ? ref.Get() : nullptr;
}

// One frame of game logic of the busiest map-0 row, mid-match. A match that ends, or whose player
// is caught, is started again outside the timing, so every timed frame is a running match.
void BM_MatchFrameBusiestRow(benchmark::State& state) {
    SetUpGame();
    unsigned seed = 1;
    engine::Ref<Autopilot> pilot = StartMatch(BusiestMap0Row, seed);
    engine::Ref<P_Controller> player = engine::FindObjectOfType<P_Controller>();
    if (!pilot || !player) {
        state.SkipWithError("the match did not start");
        return;
    }
    long restarts = 0;
    for (auto _ : state) {
        engine::PlayerLoop::Step(Frame);
        if (!pilot || pilot->IsFinished() || !player || player->IsDeath()) {
            state.PauseTiming();
            pilot = StartMatch(BusiestMap0Row, ++seed);
            player = engine::FindObjectOfType<P_Controller>();
            ++restarts;
            state.ResumeTiming();
            if (!pilot || !player) {
                state.SkipWithError("the match did not restart");
                break;
            }
        }
    }
    state.counters["restarts"] = static_cast<double>(restarts);
    if (Mission::HasInstance()) {
        state.counters["hiders"] = static_cast<double>(Mission::Instance()->GetBotBabyList().size());
        state.counters["seekers"] = static_cast<double>(Mission::Instance()->GetBotAdultList().size());
    }
}
// Frames differ a lot between the phases of a match: run over several matches.
BENCHMARK(BM_MatchFrameBusiestRow)->MinTime(2.0)->Unit(benchmark::kMicrosecond);

// The row of the map with the most hiders, seekers and items (-1 when the map has none).
int BusiestRow(int map) {
    int best = -1, most = -1;
    for (const LevelConfig& row : LevelModels::DataList()) {
        if (row.Id != map) continue;
        const int load = row.NumberBaby + row.NumberAdult + row.MaxItem;
        if (load > most) most = load, best = row.PlayId;
    }
    return best;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

// Every frame of game logic (the autopilot included) of each map's busiest row, timed one by one
// over several seeded matches, so the mean, the 99th percentile and the worst frame are all seen.
// Matches that end are started again outside the timing.
void BM_LogicFrameBusiestRow(benchmark::State& state) {
    const int map = static_cast<int>(state.range(0));
    const int row = BusiestRow(map);
    if (row < 0) {
        state.SkipWithError("no level row plays this map");
        return;
    }
    SetUpGame();
    constexpr int Frames = 6000;  // 100 s of play
    std::vector<double> us;
    us.reserve(Frames);
    unsigned seed = 1;
    long restarts = 0;
    for (auto _ : state) {
        us.clear();
        engine::Ref<Autopilot> pilot = StartMatch(row, seed);
        engine::Ref<P_Controller> player = engine::FindObjectOfType<P_Controller>();
        while (static_cast<int>(us.size()) < Frames) {
            if (!pilot || pilot->IsFinished() || !player || player->IsDeath()) {
                pilot = StartMatch(row, ++seed);
                player = engine::FindObjectOfType<P_Controller>();
                ++restarts;
                if (!pilot || !player) {
                    state.SkipWithError("the match did not restart");
                    return;
                }
            }
            const auto begin = std::chrono::steady_clock::now();
            engine::PlayerLoop::Step(Frame);
            us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
        }
    }
    double sum = 0;
    for (double v : us) sum += v;
    state.counters["row"] = row;
    state.counters["mean_us"] = us.empty() ? 0 : sum / static_cast<double>(us.size());
    state.counters["p99_us"] = Percentile(us, 0.99);
    state.counters["max_us"] = us.empty() ? 0 : *std::max_element(us.begin(), us.end());
    state.counters["restarts"] = static_cast<double>(restarts);
}
BENCHMARK(BM_LogicFrameBusiestRow)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

// The autopilot's headless match speed: one whole match of the busiest row (scene load, choice,
// play, outcome) per iteration, reported as simulated game seconds per real second.
void BM_AutopilotMatchSpeed(benchmark::State& state) {
    SetUpGame();
    double simulated = 0.0, real = 0.0;
    unsigned seed = 1;
    const long writesBefore = engine::PlayerPrefs::DurableWrites();
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        const double start = engine::Time::UnscaledTimeAsDouble();
        engine::Random::InitState(seed++);
        LevelModels::GetData().PlayId = BusiestMap0Row;
        if (!engine::SceneManager::LoadSceneNow(Constants::GameScene)) {
            state.SkipWithError("cannot load the match scene");
            break;
        }
        engine::Ref<Autopilot> pilot = engine::GameObject::Create("Autopilot")->AddComponent<Autopilot>();
        const long maxFrames = static_cast<long>(600.0 / Frame);
        for (long f = 0; f < maxFrames && pilot && !pilot->IsFinished(); ++f) engine::PlayerLoop::Step(Frame);
        simulated += engine::Time::UnscaledTimeAsDouble() - start;
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    state.counters["sim_s_per_real_s"] = real > 0.0 ? simulated / real : 0.0;
    state.counters["sim_s_per_match"] = state.iterations() ? simulated / static_cast<double>(state.iterations()) : 0.0;
    // Durable writes of the preference store per match (the scene load, the choice, play and the outcome).
    state.counters["saves_per_match"] = state.iterations()
                                            ? static_cast<double>(engine::PlayerPrefs::DurableWrites() - writesBefore) /
                                                  static_cast<double>(state.iterations())
                                            : 0.0;
}
BENCHMARK(BM_AutopilotMatchSpeed)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
