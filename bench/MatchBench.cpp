#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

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
#include "game/autopilot/Autopilot.h"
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
