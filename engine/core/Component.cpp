#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

Component::~Component() { MarkDead(); }

Transform* Component::transform() const { return _gameObject->transform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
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

const std::string& Component::TypeName() const { return ComponentRegistry::NameOf(*this); }

}  // namespace engine
