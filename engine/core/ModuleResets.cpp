/*
 * Collects reset callbacks that modules register and runs them sorted by Order, either all of them
 * or only those marked BeforeWorld.
 */
#include "engine/core/ModuleResets.h"

#include <algorithm>

namespace engine {

namespace {

struct Entry {
    std::string Module;
    ModuleResets::Order Order;
    std::function<void()> Reset;
};

// Filled while the program starts, from many files: built on first use.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// The pointers lead into the Entries vector, which may reallocate when it grows, so a reset
// callback must not call Register.
std::vector<const Entry*> InOrder() {
    std::vector<const Entry*> out;
    for (const Entry& e : Entries()) out.push_back(&e);
    // The stable sort keeps registration order among entries with an equal Order.
    std::stable_sort(out.begin(), out.end(), [](const Entry* a, const Entry* b) { return a->Order < b->Order; });
    return out;
}

}  // namespace

int ModuleResets::Register(std::string module, Order order, std::function<void()> reset) {
    Entries().push_back({std::move(module), order, std::move(reset)});
    // Returns the count after adding, so the first registration gets 1.
    return static_cast<int>(Entries().size());
}

void ModuleResets::ResetAll() {
    for (const Entry* e : InOrder()) e->Reset();
}

void ModuleResets::ResetBeforeWorld() {
    for (const Entry* e : InOrder())
        if (e->Order == Order::BeforeWorld) e->Reset();
}

std::vector<std::string> ModuleResets::Modules() {
    std::vector<std::string> out;
    for (const Entry* e : InOrder()) out.push_back(e->Module);
    return out;
}

}  // namespace engine
