#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/KinematicWalker.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

GameObject* StaticBox(const Vector3& center, const Vector3& size) {
    GameObject* go = GameObject::Create("Wall");
    go->SetStatic(true);
    go->transform()->SetPosition(center);
    go->AddComponent<BoxCollider>()->Size = size;
    return go;
}

// A 40 x 40 level: floor, outer walls and 56 boxes of furniture; 50 triggers; `walkers`
// walking capsule characters, which it returns.
std::vector<KinematicWalker*> BuildLevel(int walkers = 30) {
    PlayerLoop::ResetForTests();
    Random::InitState(7);
    StaticBox({0, -0.5f, 0}, {40, 1, 40});
    StaticBox({20.5f, 1.5f, 0}, {1, 3, 42});
    StaticBox({-20.5f, 1.5f, 0}, {1, 3, 42});
    StaticBox({0, 1.5f, 20.5f}, {42, 3, 1});
    StaticBox({0, 1.5f, -20.5f}, {42, 3, 1});
    // Furniture on a jittered 8 x 7 grid, leaving lanes between.
    for (int i = 0; i < 56; ++i) {
        Vector3 size(Random::Range(0.5f, 2.5f), Random::Range(0.3f, 2.f), Random::Range(0.5f, 2.5f));
        Vector3 at(-17.5f + (i % 8) * 5.f + Random::Range(-1.f, 1.f), size.y / 2,
                   -15.f + (i / 8) * 5.f + Random::Range(-1.f, 1.f));
        StaticBox(at, size)->transform()->SetEulerAngles({0, Random::Range(0.f, 90.f), 0});
    }
    for (int i = 0; i < 50; ++i) {
        GameObject* go = GameObject::Create("Zone");
        go->transform()->SetPosition({Random::Range(-18.f, 18.f), 1, Random::Range(-18.f, 18.f)});
        if (i % 2) {
            auto* box = go->AddComponent<BoxCollider>();
            box->Size = {2, 2, 2};
            box->IsTrigger = true;
        } else {
            auto* sphere = go->AddComponent<SphereCollider>();
            sphere->Radius = 1.5f;
            sphere->IsTrigger = true;
        }
    }
    std::vector<KinematicWalker*> out;
    for (int i = 0; i < walkers; ++i) {
        GameObject* go = GameObject::Create("Bot");
        go->transform()->SetPosition({-15.f + (i % 6) * 6.f, 0.f, -17.5f + (i / 6) * 5.f});
        auto* cc = go->AddComponent<CharacterController>();
        cc->Center = {0, 1, 0};
        cc->Radius = 0.4f;
        cc->Height = 1.8f;
        auto* walker = go->AddComponent<KinematicWalker>();
        walker->MaxSpeed = 4.f;
        out.push_back(walker);
    }
    return out;
}

void Wander(const std::vector<KinematicWalker*>& walkers) {
    for (auto* w : walkers) {
        float a = Random::Range(0.f, 2.f * Mathf::PI);
        w->SetDesiredVelocity({std::cos(a) * 4.f, 0, std::sin(a) * 4.f});
    }
}

// One frame holding one fixed step: 30 characters walk (with gravity, walls and steps), every
// collider is synced, trigger overlaps are found and reported.
void BM_PhysicsFixedStep(benchmark::State& state) {
    auto walkers = BuildLevel();
    Wander(walkers);
    for (int i = 0; i < 10; ++i) PlayerLoop::Step(0.02);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 50 == 0) Wander(walkers);
        PlayerLoop::Step(0.02);
    }
    PlayerLoop::ResetForTests();
}
BENCHMARK(BM_PhysicsFixedStep)->Unit(benchmark::kMicrosecond);

// The same level with 30 capsules moved by their transforms (as navigation agents move bots) and
// one walking player: syncing and trigger overlaps without the sweeps.
void BM_PhysicsFixedStepMovedCapsules(benchmark::State& state) {
    auto player = BuildLevel(1);
    Wander(player);
    std::vector<Transform*> bots;
    for (int i = 0; i < 30; ++i) {
        GameObject* go = GameObject::Create("Agent");
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->Center = {0, 0.9f, 0};
        capsule->Radius = 0.4f;
        capsule->Height = 1.8f;
        bots.push_back(go->transform());
    }
    for (int i = 0; i < 10; ++i) PlayerLoop::Step(0.02);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < bots.size(); ++i) {
            float a = frame * 0.01f + i;
            bots[i]->SetPosition({std::cos(a) * (4.f + i * 0.5f), 0, std::sin(a) * (4.f + i * 0.5f)});
        }
        if (frame % 50 == 0) Wander(player);
        PlayerLoop::Step(0.02);
    }
    PlayerLoop::ResetForTests();
}
BENCHMARK(BM_PhysicsFixedStepMovedCapsules)->Unit(benchmark::kMicrosecond);

// A bot's line of sight across the same level.
void BM_PhysicsLinecast(benchmark::State& state) {
    BuildLevel();
    PlayerLoop::Step(0.02);
    int i = 0;
    for (auto _ : state) {
        float a = (i++ % 360) * Mathf::Deg2Rad;
        benchmark::DoNotOptimize(Physics::Linecast({0, 1.5f, 0}, {std::cos(a) * 19.f, 1.5f, std::sin(a) * 19.f}));
    }
    PlayerLoop::ResetForTests();
}
BENCHMARK(BM_PhysicsLinecast)->Unit(benchmark::kMicrosecond);

void BM_PhysicsOverlapSphere(benchmark::State& state) {
    BuildLevel();
    PlayerLoop::Step(0.02);
    int i = 0;
    for (auto _ : state) {
        float x = -18.f + (i++ % 37);
        benchmark::DoNotOptimize(Physics::OverlapSphere({x, 1, x * 0.5f}, 3.f));
    }
    PlayerLoop::ResetForTests();
}
BENCHMARK(BM_PhysicsOverlapSphere)->Unit(benchmark::kMicrosecond);

}  // namespace
