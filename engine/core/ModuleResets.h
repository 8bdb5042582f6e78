#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The process-wide state of the engine's modules (the world, time, input, the event system, the
// screen, resources, scenes, tweens, navigation ...), each put back as the program starts by the
// one reset its own module registers. Tests reset everything between cases through
// PlayerLoop::ResetForTests, so no list of modules is kept anywhere else.
class ModuleResets {
public:
    // Objects die with the world: state that points into objects (tweens' setters) goes before
    // it, state that may look objects up as it goes (scenes, navigation) after it.
    enum class Order { BeforeWorld,
                       World,
                       AfterWorld };

    static int Register(std::string module, Order order, std::function<void()> reset);
    // Every registered reset, by Order, then in the order registered.
    static void ResetAll();
    // The BeforeWorld resets only: the end of the program, before the world is destroyed.
    static void ResetBeforeWorld();
    // The modules registered, in the order ResetAll runs them.
    static std::vector<std::string> Modules();
};

}  // namespace engine

// Registers a module's reset when the program starts:
//   REGISTER_MODULE_RESET(tween, BeforeWorld, [] { Tweens::KillAll(); });
#define REGISTER_MODULE_RESET(module, order, ...)                                               \
    [[maybe_unused]] static const int _moduleReset_##module = ::engine::ModuleResets::Register( \
        #module, ::engine::ModuleResets::Order::order, __VA_ARGS__)
