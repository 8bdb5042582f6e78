/*
 * Times two basic engine costs, object turnover and resuming coroutines. Each benchmark resets the
 * player loop before and after its work, so objects left by one do not weigh on the next.
 */
#include <benchmark/benchmark.h>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Loop has no end, so a started Waiter has something to resume in each frame.
struct Waiter : MonoBehaviour {
    int Resumed = 0;
    Routine Loop() {
        for (;;) {
            co_await NextFrame{};
            ++Resumed;
        }
    }
};

// Create and destroy 10,000 objects, each with one component.
void BM_CreateDestroy10k(benchmark::State& state) {
    PlayerLoop::ResetForTests();
    std::vector<GameObject*> objects(10000);
    for (auto _ : state) {
        for (auto& go : objects) {
            go = GameObject::Create("Bot");
            go->AddComponent<Waiter>();
        }
        for (auto* go : objects) Destroy(go);
        // The flush belongs inside the timing, so that the cost of removing the objects is counted
        // along with the Destroy calls.
        World::Get().FlushDestroyed();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    PlayerLoop::ResetForTests();
}
BENCHMARK(BM_CreateDestroy10k)->Unit(benchmark::kMillisecond);

// One frame in which 1,000 waiting routines resume.
void BM_Resume1000Routines(benchmark::State& state) {
    PlayerLoop::ResetForTests();
    for (int i = 0; i < 1000; ++i) {
        auto* w = GameObject::Create("W")->AddComponent<Waiter>();
        w->StartCoroutine(w->Loop());
    }
    // One untimed step comes first, which keeps the first frame after starting the routines out of
    // the measurement.
    PlayerLoop::Step(1.0 / 60.0);
    for (auto _ : state) PlayerLoop::Step(1.0 / 60.0);
    PlayerLoop::ResetForTests();
}
BENCHMARK(BM_Resume1000Routines)->Unit(benchmark::kMicrosecond);

}  // namespace
