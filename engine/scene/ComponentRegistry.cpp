/*
 * Keeps the table of component types, filled by Register through Add and read by name or by a
 * component's runtime type. Entries are added but never removed, so the pointers and references
 * handed out stay valid as long as the registry exists.
 */
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <deque>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct RegistryState {
    std::deque<ComponentType> types;  // stable addresses
    std::unordered_map<std::string, const ComponentType*> byName;
    std::unordered_map<std::string, const ComponentType*> byRtti;
};
// Built on first use, so registrations that run during static initialisation work in whatever
// order the files come.
RegistryState& R() {
    static RegistryState r;
    return r;
}
}  // namespace

const ComponentType::Field* ComponentType::FindField(const std::string& name) const {
    for (auto& f : Fields)
        if (f.Name == name) return &f;
    return nullptr;
}

const ComponentType& ComponentRegistry::Add(ComponentType type, const char* rttiName) {
    auto& r = R();
    type.RttiName = rttiName;
    r.types.push_back(std::move(type));
    const ComponentType* entry = &r.types.back();
    r.byName[entry->Name] = entry;
    // emplace keeps the first entry: a type registered under two names is found by both, but
    // TypeOf and NameOf give the first.
    r.byRtti.emplace(rttiName, entry);
    return *entry;
}

void ComponentRegistry::ReportClash(const std::string& name) {
    // Content names one type per name; a second type under the same name would load as the first.
    Log::Error("Two component types are registered as \"", name, "\"; the second is ignored");
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    auto& r = R();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::TypeOf(const Component& component) {
    auto& r = R();
    // Matches the exact type, so an unregistered subclass gives null, not its base's entry.
    auto it = r.byRtti.find(typeid(component).name());
    return it == r.byRtti.end() ? nullptr : it->second;
}

const std::string& ComponentRegistry::NameOf(const Component& component) {
    static const std::string none;
    const ComponentType* t = TypeOf(component);
    return t ? t->Name : none;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (auto& t : R().types) names.push_back(t.Name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
