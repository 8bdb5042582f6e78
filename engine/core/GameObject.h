/*
 * Holds a scene object's state and the typed component lookups. Lookups on one object walk
 * _components in the order added, skip those pending destruction and match with ComponentCast; the
 * child and parent versions repeat that along the Transform hierarchy. The template bodies stand
 * below the class because Component's own lookups, defined last, need the complete GameObject.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/detail/ComponentCast.h"
#include "engine/core/ComponentHooks.h"
#include "engine/core/Transform.h"

namespace engine {

// A scene object: name, tag, layer, active flag, a transform and components.
// Objects are owned by the world; code holds them through Ref<GameObject>.
class GameObject final : public Object {
public:
    // A new, active, empty object at the root of the active scene.
    static GameObject* Create(const std::string& name = "GameObject");

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    // Static objects make up the level's fixed geometry (navigation is baked from them).
    bool IsStatic() const { return _isStatic; }
    void SetStatic(bool isStatic) { _isStatic = isStatic; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform* transform() const { return _transform; }
    // Unlike the typed lookups, this also shows components pending destruction.
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    template <typename T>
    T* AddComponent();
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    void GetComponents(std::vector<T*>& out) const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // Adds a component made by the caller (the registry uses this for types known by name).
    Component* AddComponentInstance(std::unique_ptr<Component> component);

    // Scene objects get hooks; template objects (assets) never do.
    bool IsAsset() const { return _sceneId < 0; }
    int SceneId() const { return _sceneId; }
    bool IsDestroyPending() const { return _destroyPending; }
    bool IsDontDestroyOnLoad() const { return _dontDestroyOnLoad; }

    // Looks among active scene objects.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Engine bookkeeping.
    explicit GameObject(std::string name);
    ~GameObject() override;

private:
    friend class World;
    friend class Transform;
    friend class SceneSerializer;
    void OnParentChanged();

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    // The searches by name and tag and the child lookups test this flag, not _activeSelf.
    bool _activeInHierarchy = true;
    // The static searches pass over an object once this is set, even while the world still lists
    // it.
    bool _destroyPending = false;
    bool _dontDestroyOnLoad = false;
    bool _isStatic = false;
    // Negative marks an asset, so a newly constructed object counts as one until it is given a
    // scene id.
    int _sceneId = -1;
    size_t _worldIndex = 0;
    // Points at the transform owned by _components. The constructor sets it, so the hierarchy
    // walks below use it without a null check.
    Transform* _transform = nullptr;
    // Sole owner of the components: the raw pointers returned by the lookups are valid only while
    // the element lives here.
    std::vector<std::unique_ptr<Component>> _components;
};

// ---- template definitions shared with Component ----

template <typename T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    // Recorded before the instance reaches the world, so a hook lookup made while it is being
    // added finds the class's mask instead of All.
    ComponentHooks::Record<T>();
    return static_cast<T*>(AddComponentInstance(std::make_unique<T>()));
}

template <typename T>
T* GameObject::GetComponent() const {
    for (auto& c : _components)
        if (!c->_destroyPending)
            if (auto t = ComponentCast<T>(c.get())) return t;
    return nullptr;
}

// Appends to `out` without clearing it, which lets GetComponentsInChildren gather a whole subtree
// into one vector.
template <typename T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (auto& c : _components)
        if (!c->_destroyPending)
            if (auto t = ComponentCast<T>(c.get())) out.push_back(t);
}

// Depth first, the object itself before its children. With children A and B, where A has a child
// A1, the order is self, A, A1, B, and the first match ends the search.
template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // Ends the search for this whole branch, not just for this object.
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto t = GetComponent<T>()) return t;
    for (Transform* child : _transform->Children())
        if (auto t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    GetComponents<T>(out);
    for (Transform* child : _transform->Children())
        child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
}

// Starts at this object, then climbs to the root. Active flags are not tested, so a match on an
// inactive parent is returned.
template <typename T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = _transform; t; t = t->Parent())
        if (auto c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

// These forwarders need _gameObject, which AddComponentInstance sets after the component's
// constructor has run, so a constructor cannot use them.
template <typename T>
T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const { return _gameObject->GetComponentInParent<T>(); }

}  // namespace engine
