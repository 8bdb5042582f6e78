#include "engine/core/ComponentHooks.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {

namespace {

struct Recorded {
    std::mutex Mutex;
    std::unordered_map<std::type_index, uint8_t> Masks;
};

Recorded& State() {
    static Recorded state;
    return state;
}

}  // namespace

void ComponentHooks::Record(const std::type_info& type, uint8_t mask) {
    Recorded& state = State();
    std::lock_guard lock(state.Mutex);
    state.Masks[std::type_index(type)] = mask;
}

uint8_t ComponentHooks::Find(const Component& c) {
    Recorded& state = State();
    std::lock_guard lock(state.Mutex);
    auto it = state.Masks.find(std::type_index(typeid(c)));
    return it == state.Masks.end() ? uint8_t{All} : it->second;
}

}  // namespace engine
