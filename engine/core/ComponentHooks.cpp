#include "engine/core/ComponentHooks.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {

namespace {

struct Recorded {
    std::mutex Mutex;
    std::unordered_map<std::type_index, uint16_t> Masks;
};

Recorded& State() {
    static Recorded state;
    return state;
}

}  // namespace

void ComponentHooks::Record(const std::type_info& type, uint16_t mask) {
    Recorded& state = State();
    std::lock_guard lock(state.Mutex);
    state.Masks[std::type_index(type)] = mask;
}

uint16_t ComponentHooks::Find(const Component& c) {
    Recorded& state = State();
    std::lock_guard lock(state.Mutex);
    auto it = state.Masks.find(std::type_index(typeid(c)));
    return it == state.Masks.end() ? uint16_t{All} : it->second;
}

uint16_t ComponentHooks::Cached(const Component& c) {
    // 0 = not looked up yet; the top bit marks a known answer (which may be no hooks at all).
    constexpr uint16_t known = 0x8000;
    static uint16_t masks[Component::MaxCastClasses + 1];
    int cls = c.CastClass();
    uint16_t mask = masks[cls];
    if (mask == 0) {
        mask = known | Find(c);
        if (cls != Component::MaxCastClasses) masks[cls] = mask;
    }
    return mask & All;
}

}  // namespace engine
