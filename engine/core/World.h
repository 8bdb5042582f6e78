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
    // Per entry of DispatchList, the per-frame hooks its class overrides (HookBits; all of them
    // where that cannot be told, see ComponentHooks).
    enum HookBits : uint8_t {
        FixedUpdateHook = ComponentHooks::FixedUpdate,
        UpdateHook = ComponentHooks::Update,
        LateUpdateHook = ComponentHooks::LateUpdate
    };
    const std::vector<uint8_t>& DispatchHooks() const { return _dispatchHooks; }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    size_t ObjectCount() const { return _objects.size(); }
    // Changes whenever what FindObjectOfType can see may have changed: a component added or
    // removed, an object (de)activated, a destroy carried out. Never repeats, across worlds too.
    static uint64_t StructureVersion() { return _structureVersion; }

    // Engine internals used by GameObject and Transform.
    void OnComponentAdded(Component* component);
    void RefreshActive(GameObject* object);
    static void MarkStarted(Component* c) { c->_started = true; }
    // Calls Start on every awake, active and enabled component not started yet, in dispatch
    // order; components that Start creates get theirs in the same pass.
    void RunStarts();
    // A component was enabled or disabled (it may need its Start now).
    static void OnEnabledChanged() { ++_enabledChanges; }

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
    std::vector<uint8_t> _dispatchHooks;
    // Dispatch indices, ascending, of every entry that may still need its Start (a superset):
    // the start pass looks at these only, not at the whole list every frame.
    std::vector<size_t> _unstarted;
    uint64_t _compactions = 0;
    // The versions as of the end of the last start pass that changed nothing: until they move, no
    // component can have become ready to start.
    uint64_t _startsDoneStructure = 0, _startsDoneEnabled = 0;
    static inline uint64_t _enabledChanges = 0;
    std::vector<Ref<GameObject>> _pendingObjects;
    std::vector<Ref<Component>> _pendingComponents;
    std::vector<Delayed> _delayed;
    bool _dispatchHoles = false;
    int _activeSceneId = 0;
    static inline uint64_t _structureVersion = 1;
};

// The familiar free functions.
inline void Destroy(GameObject* object, float delaySeconds = 0.f) {
    if (object) World::Get().Destroy(object, delaySeconds);
}
inline void Destroy(Component* component) {
    if (component) World::Get().Destroy(component);
}
inline void DestroyImmediate(GameObject* object) {
    if (object) World::Get().DestroyImmediate(object);
}
inline void DontDestroyOnLoad(GameObject* object) {
    if (object) World::Get().DontDestroyOnLoad(object);
}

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
            if (auto t = ComponentCast<T>(c)) {
                found = t;
                break;
            }
    cached.Reset(found);
    cachedVersion = World::StructureVersion();
    return found;
}

// Every such component, in dispatch order; kept like FindObjectOfType's answer (every destroy
// and (de)activation changes the version, so the kept pointers are never stale).
template <typename T>
std::vector<T*> FindObjectsOfType() {
    static uint64_t cachedVersion = 0;
    static std::vector<T*> cached;
    if (cachedVersion == World::StructureVersion()) return cached;
    cached.clear();
    for (Component* c : World::Get().DispatchList())
        if (c && c->gameObject()->ActiveInHierarchy() && !c->gameObject()->IsDestroyPending())
            if (auto t = ComponentCast<T>(c)) cached.push_back(t);
    cachedVersion = World::StructureVersion();
    return cached;
}

}  // namespace engine
