/*
 * Owns the game objects and carries their components through Awake, OnEnable, Start, OnDisable and
 * OnDestroy. Added components enter a flat dispatch list that the frame loop walks by index, with
 * a parallel list of hook bits; removal only leaves a null there, and Compact closes the gaps
 * later. Activity changes set the flags of the whole subtree before Wake or Sleep calls hooks.
 * Destroy only queues, and FlushDestroyed does the work at a fixed point of the frame. Hooks may
 * change the world while it is being walked, so the walks use weak handles, indices and version
 * counters.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/ComponentHooks.h"
#include "engine/core/Log.h"
#include "engine/core/detail/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Hook bits per component class, looked up once per class (0: not yet).
constexpr uint8_t HooksKnown = 0x80;
// Indexed by cast class. The extra last slot is never filled, so components with that number are
// looked up each time.
uint8_t hookMasks[Component::MaxCastClasses + 1];

uint8_t OverriddenHooks(Component* c) {
    int cls = c->CastClass();
    uint8_t mask = hookMasks[cls];
    if (mask == 0) {
        // The HooksKnown bit keeps the mask of a class without any frame hook from being 0, which
        // would mean it was not looked up yet.
        mask = HooksKnown | (ComponentHooks::Find(*c) & ComponentHooks::FrameHooks);
        if (cls != Component::MaxCastClasses) hookMasks[cls] = mask;
    }
    return mask;
}

}  // namespace

World& World::Get() {
    static World world;
    return world;
}

GameObject* World::CreateObject(const std::string& name, int sceneId) {
    auto object = std::make_unique<GameObject>(name);
    GameObject* raw = object.get();
    raw->_sceneId = sceneId;
    // Remembered so that DestroyNow finds the object without a search; it must be updated whenever
    // the object changes place in the list.
    raw->_worldIndex = _objects.size();
    _objects.push_back(std::move(object));
    return raw;
}

void World::OnComponentAdded(Component* component) {
    GameObject* go = component->gameObject();
    // Assets are not part of the running scene, and transforms have no hooks to call, so neither
    // enters the dispatch list.
    if (go->IsAsset() || ComponentCast<Transform>(component)) return;
    AddToDispatch(component);
    // On an inactive object Awake waits until Wake runs at its first activation.
    if (go->ActiveInHierarchy()) {
        component->_awoken = true;
        component->Awake();
        // Awake may have disabled the component or deactivated its object, so both are read again.
        if (component->IsAlive() && component->_enabled && go->ActiveInHierarchy()) component->OnEnable();
    }
}

void World::CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    // Parents come before their children, an order DestroyNow counts on when it frees from the
    // back.
    out.push_back(root);
    for (Transform* child : root->transform()->Children()) CollectSubtree(child->gameObject(), out);
}

void World::AdoptIntoScene(GameObject* root, int sceneId) {
    std::vector<GameObject*> tree;
    CollectSubtree(root, tree);
    // The whole tree gets its scene and its dispatch entries before the first Awake can run and
    // look at it.
    for (GameObject* go : tree) {
        go->_sceneId = sceneId;
        for (auto& c : go->_components)
            if (!ComponentCast<Transform>(c.get())) AddToDispatch(c.get());
    }
    std::vector<GameObject*> active;
    for (GameObject* go : tree)
        if (go->_activeInHierarchy) active.push_back(go);
    Wake(active);
}

void World::RefreshActive(GameObject* object) {
    Transform* parent = object->transform()->Parent();
    bool parentActive = parent ? parent->gameObject()->_activeInHierarchy : true;
    bool now = object->_activeSelf && parentActive;
    // If the object's own state does not change, nothing below it can change either.
    if (now == object->_activeInHierarchy) return;
    ++_structureVersion;

    // Flags first, for the whole subtree, then the hooks: a hook sees a consistent hierarchy.
    std::vector<GameObject*> changed;
    std::vector<GameObject*> stack{object};
    object->_activeInHierarchy = now;
    changed.push_back(object);
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        for (Transform* child : go->transform()->Children()) {
            GameObject* c = child->gameObject();
            // Only objects that switched to `now` reach the stack, so `now` stands for the
            // parent's state. A child whose state stays the same is not entered: activating a
            // parent leaves a child that is switched off, and all below it, alone.
            bool childNow = c->_activeSelf && now;
            if (childNow != c->_activeInHierarchy) {
                c->_activeInHierarchy = childNow;
                changed.push_back(c);
                stack.push_back(c);
            }
        }
    }
    if (object->IsAsset()) return;
    if (now)
        Wake(changed);
    else
        Sleep(changed);
}

void World::Wake(const std::vector<GameObject*>& becameActive) {
    // Collected before any hook runs, because a hook may add components or destroy them; the weak
    // handles then read null.
    std::vector<Ref<Component>> components;
    for (GameObject* go : becameActive)
        for (auto& c : go->_components)
            if (!ComponentCast<Transform>(c.get())) components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.Get();
        // An earlier hook in this pass may have destroyed this one or deactivated its object
        // again.
        if (!c || c->_destroyPending || !c->gameObject()->_activeInHierarchy) continue;
        if (!c->_awoken) {
            c->_awoken = true;
            c->Awake();
        }
        if (ref && c->_enabled && c->gameObject()->_activeInHierarchy) c->OnEnable();
    }
}

void World::Sleep(const std::vector<GameObject*>& becameInactive) {
    std::vector<Ref<Component>> components;
    for (GameObject* go : becameInactive)
        for (auto& c : go->_components)
            if (!ComponentCast<Transform>(c.get())) components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c) continue;
        // Routines stop even on a component that is disabled or was never awoken; only OnDisable
        // depends on those flags.
        RoutineScheduler::StopAll(c);
        if (c->_awoken && c->_enabled) c->OnDisable();
    }
}

void World::Destroy(GameObject* object, float delaySeconds) {
    if (!object || !object->IsAlive() || object->_destroyPending) return;
    if (delaySeconds > 0.f) {
        // Due by game time, so a time scale of 0 holds it. A delay of 2 asked for at 10 is carried
        // out by the first FlushDestroyed at 12 or later.
        _delayed.push_back({Ref<GameObject>(object), Time::GameTimeAsDouble() + delaySeconds});
        return;
    }
    _pendingObjects.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || !component->IsAlive() || component->_destroyPending) return;
    if (ComponentCast<Transform>(component)) {
        Log::Warning("Destroying a Transform is not allowed; destroy its object instead (",
                     component->gameObject()->Name(), ")");
        return;
    }
    _pendingComponents.emplace_back(component);
}

void World::DestroyImmediate(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    DestroyNow({object});
}

void World::DestroyImmediate(Component* component) {
    if (!component || !component->IsAlive() || ComponentCast<Transform>(component)) return;
    DestroyComponentNow(component);
}

void World::DontDestroyOnLoad(GameObject* object) {
    // Only whole root objects survive a scene load, as in the engines this mirrors.
    Transform* root = object->transform()->Root();
    root->gameObject()->_dontDestroyOnLoad = true;
}

void World::DestroyComponentNow(Component* c) {
    // Set before the hooks, so a Destroy of the same component from OnDisable or OnDestroy returns
    // at once.
    c->_destroyPending = true;
    RoutineScheduler::Forget(c);
    if (!c->gameObject()->IsAsset()) {
        if (c->_awoken && c->_enabled && c->gameObject()->_activeInHierarchy) c->OnDisable();
        if (c->_awoken) c->OnDestroy();
    }
    auto& list = c->gameObject()->_components;
    // Searched after the hooks, which may have changed the list.
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    // Must come before the erase, which frees the component while the dispatch list still points
    // at it.
    RemoveFromDispatch(c);
    if (it != list.end()) list.erase(it);
}

void World::DestroyNow(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> all;
    for (GameObject* root : roots)
        if (root->IsAlive()) CollectSubtree(root, all);
    // Marked before any hook runs, so a hook that asks to destroy one of these objects again has
    // no effect.
    for (GameObject* go : all) go->_destroyPending = true;
    ++_structureVersion;

    // Hooks first (disable, then destroy), while every object still exists.
    for (GameObject* go : all) {
        if (go->IsAsset()) continue;
        for (auto& c : go->_components) {
            Component* comp = c.get();
            if (ComponentCast<Transform>(comp)) continue;
            RoutineScheduler::Forget(comp);
            if (comp->_awoken && comp->_enabled && go->_activeInHierarchy) comp->OnDisable();
        }
    }
    // A second pass, so OnDisable has run across the whole set before the first OnDestroy.
    for (GameObject* go : all) {
        if (go->IsAsset()) continue;
        for (auto& c : go->_components)
            if (!ComponentCast<Transform>(c.get()) && c->_awoken) c->OnDestroy();
    }

    for (GameObject* root : roots) {
        Transform* parent = root->transform()->Parent();
        // Only links to surviving parents need cutting; those inside the set go with it.
        if (parent && !parent->gameObject()->_destroyPending) parent->RemoveChild(root->transform());
    }
    for (GameObject* go : all)
        for (auto& c : go->_components) {
            c->_destroyPending = true;
            RemoveFromDispatch(c.get());
        }
    // Swap-remove keeps freeing O(1) per object.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        GameObject* go = *it;
        // Going from the back frees children before their parents, as the collected list has
        // parents first.
        size_t index = go->_worldIndex;
        if (index >= _objects.size() || _objects[index].get() != go) continue;
        // The last object moves into the gap and takes over its index: removing 2 of 0 to 4 puts
        // object 4 at 2. Without the new index it could not be found when its own turn comes.
        std::swap(_objects[index], _objects.back());
        _objects[index]->_worldIndex = index;
        _objects.pop_back();
    }
}

void World::AddToDispatch(Component* c) {
    ++_structureVersion;
    c->_dispatchIndex = static_cast<int>(_dispatch.size());
    _dispatch.push_back(c);
    _dispatchHooks.push_back(OverriddenHooks(c));
    // Appending keeps these indices in rising order, which the binary search in RunStarts needs.
    _unstarted.push_back(_dispatch.size() - 1);
}

void World::RemoveFromDispatch(Component* c) {
    ++_structureVersion;
    int i = c->_dispatchIndex;
    if (i >= 0 && i < static_cast<int>(_dispatch.size()) && _dispatch[i] == c) {
        // A null keeps the other indices valid for a pass that is under way; Compact removes it
        // later.
        _dispatch[i] = nullptr;
        _dispatchHoles = true;
    }
    c->_dispatchIndex = -1;
}

void World::RunStarts() {
    // Walks the list like a plain loop over every index would, visiting only the candidates. A
    // Start may append (new candidates at the end) or compact the list (a scene load): then the
    // walk goes on from the same index of the new list.
    uint64_t structure = _structureVersion, enabled = _enabledChanges;
    // Nothing was added, removed, activated or enabled since a pass that left nothing to do, so
    // the walk is skipped.
    if (structure == _startsDoneStructure && enabled == _startsDoneEnabled) return;
    size_t next = 0, k = 0;
    uint64_t compactions = _compactions;
    for (;;) {
        if (compactions != _compactions) {
            compactions = _compactions;
            // The candidates were rebuilt, so k is found anew: with next at 7 and candidates 3, 8
            // and 9, the walk goes on at 8.
            k = static_cast<size_t>(std::lower_bound(_unstarted.begin(), _unstarted.end(), next) - _unstarted.begin());
        }
        if (k >= _unstarted.size()) break;
        size_t i = _unstarted[k++];
        if (i < next || i >= _dispatch.size()) continue;
        next = i + 1;
        Component* c = _dispatch[i];
        if (c && !c->_started && c->_awoken && c->IsActiveAndEnabled()) {
            // Set before the call, so a compaction during Start no longer lists this component as
            // a candidate.
            c->_started = true;
            c->Start();
        }
    }
    // Components that are inactive or disabled stay listed and get their Start once they are
    // ready.
    std::erase_if(_unstarted,
                  [this](size_t i) { return i >= _dispatch.size() || !_dispatch[i] || _dispatch[i]->_started; });
    // A Start that added, (de)activated or enabled anything may have readied one already passed.
    bool quiet = structure == _structureVersion && enabled == _enabledChanges;
    // After a pass that changed something, 0 is stored so that the next call walks again.
    _startsDoneStructure = quiet ? structure : 0;
    _startsDoneEnabled = quiet ? enabled : 0;
}

void World::FlushDestroyed() {
    double now = Time::GameTimeAsDouble();
    for (auto it = _delayed.begin(); it != _delayed.end();) {
        // The target was destroyed by other means before its time came.
        if (!it->Target) {
            it = _delayed.erase(it);
        } else if (it->DueTime <= now) {
            _pendingObjects.push_back(it->Target);
            it = _delayed.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy may ask for more destruction; keep going until nothing is pending.
    while (!_pendingObjects.empty() || !_pendingComponents.empty()) {
        // The batch is moved out first, so hooks can queue more without disturbing the loop; what
        // they add is handled in the next round.
        auto components = std::move(_pendingComponents);
        _pendingComponents.clear();
        // A component queued twice is gone by its second entry, whose handle then reads null. One
        // whose object is already being destroyed is left to DestroyNow.
        for (auto& ref : components)
            if (Component* c = ref.Get(); c && !c->gameObject()->_destroyPending) DestroyComponentNow(c);
        auto objects = std::move(_pendingObjects);
        _pendingObjects.clear();
        std::vector<GameObject*> roots;
        for (auto& ref : objects)
            if (GameObject* go = ref.Get()) roots.push_back(go);
        if (!roots.empty()) DestroyNow(roots);
    }
    Compact();
}

void World::DestroySceneObjects() {
    std::vector<GameObject*> roots;
    // Roots are enough, since DestroyNow takes their subtrees along.
    for (auto& go : _objects)
        if (!go->IsAsset() && !go->transform()->Parent() && !go->_dontDestroyOnLoad) roots.push_back(go.get());
    DestroyNow(roots);
    _delayed.erase(std::remove_if(_delayed.begin(), _delayed.end(), [](auto& d) { return !d.Target; }),
                   _delayed.end());
    // When a Start hook leads here, the indices shift under RunStarts, which notices by the
    // compaction count.
    Compact();
}

void World::Clear() {
    std::vector<GameObject*> roots;
    // Unlike a scene change, this takes assets and objects marked to survive loads as well.
    for (auto& go : _objects)
        if (!go->transform()->Parent()) roots.push_back(go.get());
    DestroyNow(roots);
    // Also frees objects that hooks created during the teardown.
    _objects.clear();
    _dispatch.clear();
    _dispatchHooks.clear();
    _unstarted.clear();
    // Counts as a compaction, so a walk in RunStarts does not go on with its old position.
    ++_compactions;
    _pendingObjects.clear();
    _pendingComponents.clear();
    _delayed.clear();
    _dispatchHoles = false;
    ++_structureVersion;
    RoutineScheduler::Clear();
}

void World::Compact() {
    if (!_dispatchHoles) return;
    size_t kept = 0;
    for (size_t i = 0; i < _dispatch.size(); ++i) {
        if (!_dispatch[i]) continue;
        // `kept` never passes i, so the entries move down in place and keep their order: A, null,
        // C becomes A, C, and the index of C goes from 2 to 1. The hook bits must move along, as
        // both lists share one index.
        _dispatch[kept] = _dispatch[i];
        _dispatchHooks[kept] = _dispatchHooks[i];
        _dispatch[kept]->_dispatchIndex = static_cast<int>(kept);
        ++kept;
    }
    _dispatch.resize(kept);
    _dispatchHooks.resize(kept);
    // The stored indices refer to the old places, so the candidates are listed afresh, again in
    // rising order.
    _unstarted.clear();
    for (size_t i = 0; i < _dispatch.size(); ++i)
        if (!_dispatch[i]->_started) _unstarted.push_back(i);
    ++_compactions;
    _dispatchHoles = false;
}

}  // namespace engine
