/*
 * Times navigation mesh bakes, position queries and crowd movement on generated levels. Level
 * supplies raw geometry to most of the benchmarks, while one builds comparable scene objects to
 * include collider collection. Fixed random seeds keep the workload alike between runs. The mesh
 * and the build settings are shared by the whole process, so several benchmarks restore or clear
 * them at the end.
 */
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/detail/NavMeshBuilder.h"
#include "engine/navigation/detail/NavMeshGeometry.h"
#include "engine/physics/BoxCollider.h"

using namespace engine;

namespace {

// A 40 x 40 m level: floor plus about 60 boxes (walls, crates, furniture) in a fixed layout.
NavMeshGeometry Level() {
    NavMeshGeometry g;
    // The floor's top lies at y = 0, the height on which the walls and boxes stand.
    g.AddBounds({-20, -0.5f, -20}, {20, 0, 20});
    Random::InitState(3);
    for (int i = 0; i < 4; ++i) {  // outer walls
        // Walls 0 and 1 take the positive side and 2 and 3 the negative; even ones run along x,
        // odd ones along z. So wall 2 lies at z = -20.
        float s = i < 2 ? 1.f : -1.f;
        if (i % 2 == 0)
            g.AddBounds({-20, 0, s * 20 - 0.25f}, {20, 3, s * 20 + 0.25f});
        else
            g.AddBounds({s * 20 - 0.25f, 0, -20}, {s * 20 + 0.25f, 3, 20});
    }
    for (int i = 0; i < 56; ++i) {
        Vector3 c(Random::Range(-18.f, 18.f), 0, Random::Range(-18.f, 18.f));
        Vector3 size(Random::Range(0.5f, 4.f), Random::Range(0.3f, 2.5f), Random::Range(0.5f, 4.f));
        Matrix4x4 m = glm::translate(Matrix4x4(1.f), c) * glm::mat4_cast(Quat::Euler({0, Random::Range(0.f, 90.f), 0}));
        // The box centre is raised by half its height, so a box 2 m high spans y from 0 to 2. The
        // matrix turns it about the vertical axis before moving it into place.
        g.AddBox(m, Vector3(0, size.y * 0.5f, 0), size);
    }
    return g;
}

// Argument: the region partition (0 watershed, the default; 1 monotone).
void BM_NavMeshBakeLevel(benchmark::State& state) {
    NavMeshGeometry g = Level();
    NavMeshBuildSettings settings;
    settings.Partition = static_cast<NavMeshPartition>(state.range(0));
    std::vector<unsigned char> tile;
    std::string error;
    for (auto _ : state) {
        // Calls the builder directly, because NavMesh::Build would answer repeated rounds from its
        // cache of recent bakes.
        bool ok = NavMeshBuilder::Build(g.Vertices(), g.Triangles(), settings, tile, error);
        benchmark::DoNotOptimize(ok);
    }
    // The polygon count is read from NavMesh, so the level is built there once more with the same
    // settings, outside the timing. The defaults are then put back for the benchmarks that follow.
    NavMesh::SetBuildSettings(settings);
    NavMesh::Build(g.Vertices(), g.Triangles());
    NavMesh::SetBuildSettings({});
    state.counters["polygons"] = NavMesh::PolygonCount();
    state.counters["KiB"] = tile.size() / 1024.0;
}
BENCHMARK(BM_NavMeshBakeLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The level as scene objects with static box colliders, as a loaded level has them: collecting
// the colliders plus a real bake (one crate moves a hair each time, so the cache of recent bakes misses).
void BM_NavMeshBakeFromScene(benchmark::State& state) {
    PlayerLoop::ResetForTests();
    GameObject* floor = GameObject::Create("Floor");
    floor->SetStatic(true);
    // A box 1 m thick centred at -0.5 puts the floor's top at y = 0.
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->Size = {40, 1, 40};
    Random::InitState(3);
    GameObject* last = nullptr;
    for (int i = 0; i < 60; ++i) {
        GameObject* box = GameObject::Create("Box");
        box->SetStatic(true);
        Vector3 size(Random::Range(0.5f, 4.f), Random::Range(0.3f, 2.5f), Random::Range(0.5f, 4.f));
        box->transform()->SetPosition({Random::Range(-18.f, 18.f), size.y * 0.5f, Random::Range(-18.f, 18.f)});
        box->transform()->SetEulerAngles({0, Random::Range(0.f, 90.f), 0});
        box->AddComponent<BoxCollider>()->Size = size;
        last = box;
    }
    float nudge = 0.f;
    for (auto _ : state) {
        // The offset accumulates, so each round bakes a new position of the last crate; after
        // 1,000 rounds it has moved about 10 cm.
        nudge += 1e-4f;
        last->transform()->SetPosition({0, 0.5f, nudge});
        benchmark::DoNotOptimize(NavMesh::BakeFromScene());
    }
    state.counters["polygons"] = NavMesh::PolygonCount();
    PlayerLoop::ResetForTests();
    NavMesh::Clear();
}
BENCHMARK(BM_NavMeshBakeFromScene)->Unit(benchmark::kMillisecond);

// What a level load pays for the mesh when the same level was baked before.
void BM_NavMeshBakeLevelCached(benchmark::State& state) {
    NavMeshGeometry g = Level();
    // This untimed build fills the cache, and the timed calls then ask for identical geometry.
    NavMesh::Build(g.Vertices(), g.Triangles());
    for (auto _ : state) benchmark::DoNotOptimize(NavMesh::Build(g.Vertices(), g.Triangles()));
}
BENCHMARK(BM_NavMeshBakeLevelCached)->Unit(benchmark::kMicrosecond);

void BM_NavMeshSamplePosition(benchmark::State& state) {
    NavMeshGeometry g = Level();
    NavMesh::Build(g.Vertices(), g.Triangles());
    // The argument sets both the spread of the points and the search distance. With 2 they stay
    // near the centre; with 30 some fall beyond the floor, whose edge is 20 m from the centre.
    float radius = static_cast<float>(state.range(0));
    Random::InitState(5);
    for (auto _ : state) {
        NavMeshHit hit;
        Vector3 p = Random::InsideUnitSphere() * radius;
        benchmark::DoNotOptimize(NavMesh::SamplePosition(p, hit, radius, 1));
    }
}
BENCHMARK(BM_NavMeshSamplePosition)->Arg(2)->Arg(30);

// One frame of the crowd with 20 agents walking between random points.
void BM_NavCrowdUpdate20(benchmark::State& state) {
    PlayerLoop::ResetForTests();
    NavMeshGeometry g = Level();
    NavMesh::Build(g.Vertices(), g.Triangles());
    Random::InitState(9);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 20; ++i) {
        Vector3 p;
        NavMesh::RandomPoint(p);
        GameObject* go = GameObject::Create("Agent");
        // The position is set before the agent is added, so the agent starts from a point on the
        // mesh.
        go->transform()->SetPosition(p);
        agents.push_back(go->AddComponent<NavMeshAgent>());
    }
    // Gives a new random goal to agents within 0.5 m of their present one, which keeps the crowd
    // walking. It also runs in the timed loop, so its path requests count towards the frame.
    auto retarget = [&] {
        for (NavMeshAgent* a : agents)
            if (a->RemainingDistance() <= 0.5f) {
                Vector3 p;
                NavMesh::RandomPoint(p);
                a->SetDestination(p);
            }
    };
    retarget();
    // One simulated second passes untimed, so that the measured frames show agents already under
    // way.
    for (int i = 0; i < 60; ++i) PlayerLoop::Step(1.0 / 60.0);
    for (auto _ : state) {
        retarget();
        PlayerLoop::Step(1.0 / 60.0);
    }
    PlayerLoop::ResetForTests();
    NavMesh::Clear();
}
BENCHMARK(BM_NavCrowdUpdate20)->Unit(benchmark::kMicrosecond);

}  // namespace
