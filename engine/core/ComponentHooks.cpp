/*
 * Keeps each recorded class's hook mask in one map keyed by runtime type and guarded by a mutex.
 * FirstLook copies an answer into the array that Cached reads without locking.
 */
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

uint16_t ComponentHooks::FirstLook(const Component& c) {
    uint16_t mask = Find(c);
    int cls = c.CastClass();
    // The slot at MaxCastClasses stays 0, so components reporting that index take the locked
    // lookup on each call.
    if (cls != Component::MaxCastClasses) _cached[cls] = Known | mask;
    return mask;
}

}  // namespace engine
