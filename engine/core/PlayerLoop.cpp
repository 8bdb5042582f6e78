/*
 * Drives one frame in a fixed order: module systems by phase, component hooks straight from the
 * world's dispatch list, and routines between Update and LateUpdate. The clock moves before Start
 * and the update hooks run, and game time too short for a fixed step is carried in the accumulator
 * to the next frame. Deferred destruction is carried out after LateUpdate, so the phases behind it
 * see the world without those objects.
 */
#include "engine/core/PlayerLoop.h"

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ModuleResets.h"
#include "engine/core/detail/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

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

template <uint8_t Hook, typename Call>
void ForEachActive(Call call) {
    auto& list = World::Get().DispatchList();
    auto& hooks = World::Get().DispatchHooks();
    // Components added during the pass wait for the next frame, as in the engines.
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        // Classes keeping the empty hook are passed over without touching the component.
        if (!(hooks[i] & Hook)) continue;
        Component* c = list[i];
        // A slot is null once its component is destroyed, and an earlier call in this pass may
        // disable or deactivate a later one, so the state is read right before each call.
        if (c && c->IsAwake() && c->IsActiveAndEnabled() && c->IsStarted()) call(c);
    }
}

}  // namespace

void PlayerLoop::Step(double unscaledDeltaSeconds) {
    RunSystems(LoopPhase::FrameStart);
    Time::BeginFrame(unscaledDeltaSeconds);
    MainThreadQueue::RunPending();
    RunSystems(LoopPhase::EarlyUpdate);
    World::Get().RunStarts();

    fixedAccumulator += Time::DeltaTime();
    double fixedStep = Time::FixedDeltaTime();
    // With a step of 0.02, a frame of 0.05 runs two steps and leaves 0.01, which makes the
    // fraction below 0.5. The 1e-9 lets a sum that rounding left just short of a step still count.
    while (fixedAccumulator >= fixedStep - 1e-9) {
        fixedAccumulator -= fixedStep;
        Time::BeginFixedStep();
        ForEachActive<World::FixedUpdateHook>([](Component* c) { c->FixedUpdate(); });
        RunSystems(LoopPhase::FixedUpdate);
        Time::EndFixedStep();
    }
    Time::SetFixedStepFraction(fixedStep > 0 ? fixedAccumulator / fixedStep : 0.0);

    ForEachActive<World::UpdateHook>([](Component* c) { c->Update(); });
    RunSystems(LoopPhase::Update);
    RoutineScheduler::Tick();
    ForEachActive<World::LateUpdateHook>([](Component* c) { c->LateUpdate(); });
    RunSystems(LoopPhase::LateUpdate);

    World::Get().FlushDestroyed();
    RunSystems(LoopPhase::AfterDestroy);
    RunSystems(LoopPhase::EndOfFrame);
    RunSystems(LoopPhase::FrameEnd);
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
    ModuleResets::ResetBeforeWorld();
    World::Get().Clear();
    MainThreadQueue::RunPending();
}

void PlayerLoop::ResetForTests() { ModuleResets::ResetAll(); }

REGISTER_MODULE_RESET(core, World, [] {
    World::Get().Clear();
    Time::Reset();
    // Time left over from an earlier case would bring the first fixed step early.
    fixedAccumulator = 0;
    MainThreadQueue::RunPending();
    Application::ClearListeners();
    Application::ClearQuit();
});

}  // namespace engine
