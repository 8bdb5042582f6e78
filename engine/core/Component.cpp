/*
 * Ties a component to its game object's state, fires the enable and disable hooks, and numbers
 * concrete classes on first request.
 */
#include "engine/core/Component.h"

#include <algorithm>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() { MarkDead(); }

Transform* Component::transform() const { return _gameObject->transform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    World::OnEnabledChanged();
    // The new flag is already stored here; only the hook is withheld, for assets, inactive objects
    // and components not yet awake.
    if (!_gameObject || _gameObject->IsAsset() || !_gameObject->ActiveInHierarchy() || !_awoken) return;
    if (enabled)
        OnEnable();
    else
        OnDisable();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->ActiveInHierarchy() && !_destroyPending;
}

bool Component::CompareTag(const std::string& tag) const { return _gameObject->CompareTag(tag); }

int Component::AssignCastClass() const {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, int> classes;
    std::lock_guard lock(mutex);
    auto [it, added] = classes.try_emplace(std::type_index(typeid(*this)), 0);
    // The size already counts the new entry, so numbering starts at 1 and 0 keeps meaning
    // unassigned. From the 1024th class on, all share MaxCastClasses.
    if (added) it->second = std::min(static_cast<int>(classes.size()), MaxCastClasses);
    std::atomic_ref<int>(_castClass).store(it->second, std::memory_order_relaxed);
    return it->second;
}


}  // namespace engine
