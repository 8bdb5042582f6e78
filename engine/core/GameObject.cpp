/*
 * Builds scene objects and passes their changes on to the world. Creation, activation, parenting
 * and added components go through World, and the static searches walk its object list in order.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : _name(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    // The transform is attached by hand rather than through AddComponentInstance, so
    // OnComponentAdded is not called for it here.
    transform->_gameObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    MarkDead();
    // Marked before the member vector frees them, so a GetComponent call made during teardown
    // skips them.
    for (auto& c : _components) c->_destroyPending = true;
}

GameObject* GameObject::Create(const std::string& name) {
    World& world = World::Get();
    return world.CreateObject(name, world.ActiveSceneId());
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    World::Get().RefreshActive(this);
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner is set before OnComponentAdded, so the world is handed a component that already
    // belongs to its object.
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    World::Get().OnComponentAdded(raw);
    return raw;
}

void GameObject::OnParentChanged() { World::Get().RefreshActive(this); }

GameObject* GameObject::Find(std::string_view name) {
    for (auto& go : World::Get().Objects())
        if (!go->IsAsset() && go->_activeInHierarchy && !go->_destroyPending && go->_name == name) return go.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (auto& go : World::Get().Objects())
        if (!go->IsAsset() && go->_activeInHierarchy && !go->_destroyPending && go->_tag == tag) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto& go : World::Get().Objects())
        if (!go->IsAsset() && go->_activeInHierarchy && !go->_destroyPending && go->_tag == tag)
            out.push_back(go.get());
    return out;
}

}  // namespace engine
