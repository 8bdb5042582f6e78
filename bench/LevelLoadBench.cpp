#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchGame.h"
#include "engine/scene/SceneManager.h"
#include "game/Constants.h"
#include "game/LevelModels.h"
#include "game/match/Mission.h"
#include "data/VexSave.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "framework/PrefapUtils.h"
#include "game/match/GameManager.h"

namespace {

void SetUpAssets() {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::PlayerLoop::ResetForTests();
    engine::PlayerPrefs::Close();
    engine::Resources::SetAssetsRoot(BenchAssetsDir());
    VexSave::Init();
    engine::NavMesh::Clear();
}

// The engine keeps the last few bakes by geometry and settings. A grid limit far above any level
// changes the key and nothing of the work, so every round bakes for real.
void MissTheBakeCache(benchmark::IterationCount round) {
    engine::NavMeshBuildSettings settings;
    settings.MaxGridSize += static_cast<int>(round % 64);
    engine::NavMesh::SetBuildSettings(settings);
}

bool HaveMap(benchmark::State& state, std::string& path) {
    path = GameManager::LevelTemplatePath(static_cast<int>(state.range(0)));
    if (engine::Resources::Exists(path)) return true;
    state.SkipWithError(("no level template " + path).c_str());
    return false;
}

// Destroying the level drops its mesh, so the load rounds pass the count they saw.
void Report(benchmark::State& state, int polygons) {
    state.counters["polygons"] = polygons;
    engine::NavMesh::SetBuildSettings({});
    engine::NavMesh::Clear();
}

// One timed load of the template with its bake; the polygons are counted and the level dropped
// outside the timing (dropping the level drops its mesh).
bool LoadBakeAndDrop(benchmark::State& state, const std::string& path, int& polygons) {
    engine::GameObject* level = PrefapUtils::LoadPrefab(path, true, nullptr);
    if (!level || !engine::NavMesh::Bake(level)) {
        state.SkipWithError(("cannot load and bake " + path).c_str());
        return false;
    }
    state.PauseTiming();
    polygons = engine::NavMesh::PolygonCount();
    engine::World::Get().DestroyImmediate(level);
    state.ResumeTiming();
    return true;
}

// A map's first load in the process, as GameManager does it: read the template file, copy it into
// the scene (its objects wake), bake its navigation mesh; then the level is dropped again.
void BM_LevelLoadCold(benchmark::State& state) {
    SetUpAssets();
    std::string path;
    if (!HaveMap(state, path)) return;
    benchmark::IterationCount round = 0;
    int polygons = 0;
    for (auto _ : state) {
        engine::Resources::UnloadAll();
        MissTheBakeCache(round++);
        if (!LoadBakeAndDrop(state, path, polygons)) break;
    }
    Report(state, polygons);
}
BENCHMARK(BM_LevelLoadCold)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Every later match on the map: the template is kept and the bake comes from the cache of recent bakes.
void BM_LevelLoadWarm(benchmark::State& state) {
    SetUpAssets();
    std::string path;
    if (!HaveMap(state, path)) return;
    int polygons = 0;
    for (auto _ : state) {
        if (!LoadBakeAndDrop(state, path, polygons)) break;
    }
    Report(state, polygons);
}
BENCHMARK(BM_LevelLoadWarm)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The bake alone: collecting the static colliders of the loaded template and a real Recast bake.
void BM_LevelBake(benchmark::State& state) {
    SetUpAssets();
    std::string path;
    if (!HaveMap(state, path)) return;
    engine::GameObject* level = engine::Resources::Load(path);
    benchmark::IterationCount round = 0;
    for (auto _ : state) {
        MissTheBakeCache(round++);
        if (!level || !engine::NavMesh::Bake(level)) {
            state.SkipWithError(("cannot bake " + path).c_str());
            break;
        }
    }
    state.counters["bake_ms"] = engine::NavMesh::LastBakeMilliseconds();
    Report(state, engine::NavMesh::PolygonCount());
}
BENCHMARK(BM_LevelBake)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// What a player waits for: the game scene loaded from cold (every template read again, the bake
// not cached) with a row of the map, up to the end of its first frame, the level in place.
void BM_GameSceneLoadCold(benchmark::State& state) {
    const int map = static_cast<int>(state.range(0));
    SetUpBenchGame("hideseek_load_bench");
    int row = -1;
    for (const LevelConfig& r : LevelModels::DataList())
        if (r.Id == map && !r.IsTutorial) {
            row = r.PlayId;
            break;
        }
    if (row < 0 || !engine::Resources::Exists(GameManager::LevelTemplatePath(map))) {
        state.SkipWithError("no level row plays this map");
        return;
    }
    benchmark::IterationCount round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LevelModels::GetData().PlayId = row;
        engine::Resources::UnloadAll();
        MissTheBakeCache(round++);
        state.ResumeTiming();
        if (!engine::SceneManager::LoadSceneNow(Constants::GameScene)) {
            state.SkipWithError("the game scene did not load");
            break;
        }
        engine::PlayerLoop::Step(1.0 / 60.0);
        state.PauseTiming();
        if (!engine::FindObjectOfType<Mission>()) {
            state.SkipWithError("the level is not in the scene after its first frame");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["row"] = row;
    state.counters["bake_ms"] = engine::NavMesh::LastBakeMilliseconds();
    engine::NavMesh::SetBuildSettings({});
}
BENCHMARK(BM_GameSceneLoadCold)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
