#include "engine/core/PlayerLoop.h"

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

struct System {
    int Id;
    LoopPhase Phase;
    std::function<void()> Run;
};
std::vector<System> systems;
int nextSystemId = 1;
double fixedAccumulator = 0;

void RunSystems(LoopPhase phase) {
    // By index: a system may add another.
    for (size_t i = 0; i < systems.size(); ++i)
        if (systems[i].Phase == phase) systems[i].Run();
}

template <typename Hook>
void ForEachActive(Hook hook) {
    auto& list = World::Get().DispatchList();
    // Components added during the pass wait for the next frame, as in the engines.
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c && c->IsAwake() && c->IsActiveAndEnabled() && c->IsStarted()) hook(c);
    }
}

void RunStarts() {
    auto& list = World::Get().DispatchList();
    // Start may create objects whose Start also belongs to this frame.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c && !c->IsStarted() && c->IsAwake() && c->IsActiveAndEnabled()) {
            World::MarkStarted(c);
            c->Start();
        }
    }
}

}  // namespace

void PlayerLoop::Step(double unscaledDeltaSeconds) {
    Time::BeginFrame(unscaledDeltaSeconds);
    MainThreadQueue::RunPending();
    RunSystems(LoopPhase::EarlyUpdate);
    RunStarts();

    fixedAccumulator += Time::DeltaTime();
    double fixedStep = Time::FixedDeltaTime();
    while (fixedAccumulator >= fixedStep - 1e-9) {
        fixedAccumulator -= fixedStep;
        Time::BeginFixedStep();
        ForEachActive([](Component* c) { c->FixedUpdate(); });
        RunSystems(LoopPhase::FixedUpdate);
        Time::EndFixedStep();
    }

    ForEachActive([](Component* c) { c->Update(); });
    RunSystems(LoopPhase::Update);
    RoutineScheduler::Tick();
    ForEachActive([](Component* c) { c->LateUpdate(); });
    RunSystems(LoopPhase::LateUpdate);

    World::Get().FlushDestroyed();
    SceneManager::ProcessPendingLoad();
    RunSystems(LoopPhase::EndOfFrame);
}

int PlayerLoop::AddSystem(LoopPhase phase, std::function<void()> system) {
    int id = nextSystemId++;
    systems.push_back({id, phase, std::move(system)});
    return id;
}

void PlayerLoop::RemoveSystem(int id) {
    std::erase_if(systems, [id](const System& s) { return s.Id == id; });
}

void PlayerLoop::Shutdown() {
    Tweens::KillAll();
    World::Get().Clear();
    MainThreadQueue::RunPending();
}

void PlayerLoop::ResetForTests() {
    // Tweens hold setters that capture objects about to go.
    Tweens::KillAll();
    World::Get().Clear();
    SceneManager::ResetForTests();
    Time::Reset();
    fixedAccumulator = 0;
    MainThreadQueue::RunPending();
    Application::ClearListeners();
    Application::ClearQuit();
}

}  // namespace engine
