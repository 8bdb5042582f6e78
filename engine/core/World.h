#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// Owns every game object, keeps the ordered list of components the loop dispatches to, and
// carries out activation, deferred destruction and scene membership.
class World {
public:
    static World& Get();

    // sceneId < 0 makes a template (asset) object, which never gets hooks.
    GameObject* CreateObject(const std::string& name, int sceneId);
    // Moves a whole template tree into a scene and wakes what is active.
    void AdoptIntoScene(GameObject* root, int sceneId);

    void Destroy(GameObject* object, float delaySeconds = 0.f);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);
    void DontDestroyOnLoad(GameObject* object);
    // End of frame: carries out the destroys asked for so far (and the delayed ones now due).
    void FlushDestroyed();
    // Destroys every scene object not marked to survive scene loads, at once.
    void DestroySceneObjects();
    // Tests: everything, templates included.
    void Clear();

    int ActiveSceneId() const { return _activeSceneId; }
    void SetActiveSceneId(int id) { _activeSceneId = id; }

    // Components of scene objects in the order they were added; destroyed ones read nullptr.
    const std::vector<Component*>& DispatchList() const { return _dispatch; }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    size_t ObjectCount() const { return _objects.size(); }
    // Changes whenever what FindObjectOfType can see may have changed: a component added or
    // removed, an object (de)activated, a destroy carried out. Never repeats, across worlds too.
    static uint64_t StructureVersion() { return _structureVersion; }

    // Engine internals used by GameObject and Transform.
    void OnComponentAdded(Component* component);
    void RefreshActive(GameObject* object);
    static void MarkStarted(Component* c) { c->_started = true; }

private:
    World() = default;
    void CollectSubtree(GameObject* root, std::vector<GameObject*>& out);
    void Wake(const std::vector<GameObject*>& becameActive);
    void Sleep(const std::vector<GameObject*>& becameInactive);
    void DestroyNow(const std::vector<GameObject*>& roots);
    void DestroyComponentNow(Component* component);
    void Compact();
    void AddToDispatch(Component* c);
    void RemoveFromDispatch(Component* c);

    struct Delayed {
        Ref<GameObject> Target;
        double DueTime;
    };
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _dispatch;
    std::vector<Ref<GameObject>> _pendingObjects;
    std::vector<Ref<Component>> _pendingComponents;
    std::vector<Delayed> _delayed;
    bool _dispatchHoles = false;
    int _activeSceneId = 0;
    static inline uint64_t _structureVersion = 1;
};

// The familiar free functions.
inline void Destroy(GameObject* object, float delaySeconds = 0.f) { if (object) World::Get().Destroy(object, delaySeconds); }
inline void Destroy(Component* component) { if (component) World::Get().Destroy(component); }
inline void DestroyImmediate(GameObject* object) { if (object) World::Get().DestroyImmediate(object); }
inline void DontDestroyOnLoad(GameObject* object) { if (object) World::Get().DontDestroyOnLoad(object); }

// First component of type T on an active scene object (nullptr if none). Managers and bots ask
// this every frame, mostly with the same answer, so the answer is kept until the world changes.
template <typename T>
T* FindObjectOfType() {
    static uint64_t cachedVersion = 0;
    static Ref<T> cached;
    if (cachedVersion == World::StructureVersion()) return cached.Get();
    T* found = nullptr;
    for (Component* c : World::Get().DispatchList())
        if (c && c->gameObject()->ActiveInHierarchy() && !c->gameObject()->IsDestroyPending())
            if (auto t = dynamic_cast<T*>(c)) {
                found = t;
                break;
            }
    cached.Reset(found);
    cachedVersion = World::StructureVersion();
    return found;
}

template <typename T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (Component* c : World::Get().DispatchList())
        if (c && c->gameObject()->ActiveInHierarchy() && !c->gameObject()->IsDestroyPending())
            if (auto t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

}  // namespace engine
