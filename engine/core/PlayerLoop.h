#pragma once
#include <functional>

namespace engine {

// Where engine modules (physics, navigation, animation, tweens, audio, drawing) hook into a frame.
enum class LoopPhase {
    FrameStart,    // before anything else of the frame
    EarlyUpdate,   // after the main-thread queue, before Start
    FixedUpdate,   // after the components' FixedUpdate, once per fixed step (physics, triggers)
    Update,        // after the components' Update, before routines
    LateUpdate,    // after the components' LateUpdate
    AfterDestroy,  // after deferred destruction (the scene load asked for during the frame)
    EndOfFrame,    // after destruction and scene loads
    FrameEnd,      // the very last: what must see the whole frame (the preference store's one write)
};

// One frame, in the usual engine order:
//   main-thread queue, Start, fixed steps (FixedUpdate, physics), Update, delayed calls and
//   routines, LateUpdate, deferred destruction, scene load.
class PlayerLoop {
public:
    static void Step(double unscaledDeltaSeconds);
    static int AddSystem(LoopPhase phase, std::function<void()> system);
    static void RemoveSystem(int id);
    // End of the program: every object destroyed (OnDisable, OnDestroy) and every routine freed.
    static void Shutdown();
    // Tests: back to frame 0 with an empty world, every module's state reset (ModuleResets).
    static void ResetForTests();
};

}  // namespace engine
