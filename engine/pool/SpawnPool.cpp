/*
 * Hands out copies of template objects and takes them back for reuse. `_entries` pairs a template
 * with its free copies, while `_instances` records copies by instance id, with their entry and
 * whether they are out. Both spawn overloads resolve a template to an entry and go through
 * SpawnFrom, which reuses a free copy or falls back on MakeCopy; Despawn returns the copy to its
 * entry's free list. Entries are only appended until OnDestroy clears them, so records can refer
 * to them by index.
 */
#include "engine/pool/SpawnPool.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/pool/PoolManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"

namespace engine {

REGISTER_COMPONENT(SpawnPool, [](auto& f) {
    f.Field("PoolName", &SpawnPool::PoolName).Field("Templates", &SpawnPool::Templates);
});

namespace {
bool Usable(GameObject* go) { return go && !go->IsDestroyPending(); }
}  // namespace

const std::string& SpawnPool::PoolKey() const { return PoolName.empty() ? gameObject()->Name() : PoolName; }

void SpawnPool::Awake() {
    // Runs before the registration, so the preloaded copies are there by the time the pool can be
    // found by name.
    SetUp();
    PoolManager::Add(this);
}

void SpawnPool::SetUp() {
    if (_setUp) return;
    // Set before the loop: a preloaded copy may spawn from this pool as it wakes, and that call
    // must not start the preload again.
    _setUp = true;
    for (const PoolTemplate& t : Templates) {
        GameObject* original = t.Template.Get();
        if (!original && !t.Path.empty()) original = Resources::Load(t.Path);
        if (!original) {
            Log::Error("Pool \"", PoolKey(), "\": a template entry has no template",
                       t.Path.empty() ? "" : " (path \"" + t.Path + "\")");
            continue;
        }
        int index = AddEntry(t.Name.empty() ? original->Name() : t.Name, original);
        // Entries that list the same original share one free list, so their counts add up: 4 and
        // then 2 leave six free copies.
        for (int i = 0; i < t.Preload; ++i) {
            Transform* tt = original->transform();
            GameObject* copy = MakeCopy(static_cast<size_t>(index), tt->Position(), tt->Rotation(), transform());
            if (!copy) break;
            copy->SetActive(false);
            // The copy's hooks may have marked it for destruction, or grown `_entries` by spawning
            // something new, hence the check and the fresh indexing.
            if (Usable(copy)) _entries[index].Free.emplace_back(copy);
        }
    }
}

void SpawnPool::OnDestroy() {
    // Copies handed out under other parents would otherwise outlive the pool with nobody to take
    // them back.
    for (auto& [id, instance] : _instances)
        if (GameObject* go = instance.Object.Get()) Destroy(go);
    _instances.clear();
    _entries.clear();
}

// An entry whose template is gone is passed over, so its name can be loaded again into a new
// entry; the old one keeps its slot because records refer to entries by index.
int SpawnPool::FindEntry(const std::string& name) const {
    for (size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].Name == name && _entries[i].Template) return static_cast<int>(i);
    return -1;
}

// `original` must not be null, or it would match an entry whose template is gone.
int SpawnPool::FindEntry(const GameObject* original) const {
    for (size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].Template.Get() == original) return static_cast<int>(i);
    return -1;
}

// Keeps one entry per original: for a known one the first name stays and `name` is ignored.
int SpawnPool::AddEntry(const std::string& name, GameObject* original) {
    if (int existing = FindEntry(original); existing >= 0) return existing;
    _entries.push_back({name, Ref<GameObject>(original), {}});
    return static_cast<int>(_entries.size() - 1);
}

GameObject* SpawnPool::Spawn(const std::string& templateName, const Vector3& position, const Quaternion& rotation,
                             Transform* parent) {
    // Covers a spawn that comes before the pool's own Awake.
    SetUp();
    int index = FindEntry(templateName);
    if (index < 0) {
        GameObject* original = Resources::Exists(templateName) ? Resources::Load(templateName) : nullptr;
        if (!original) {
            Log::Error("Pool \"", PoolKey(), "\" has no template \"", templateName, "\"");
            return nullptr;
        }
        index = AddEntry(templateName, original);
    }
    return SpawnFrom(static_cast<size_t>(index), position, rotation, parent);
}

GameObject* SpawnPool::Spawn(GameObject* original, const Vector3& position, const Quaternion& rotation,
                             Transform* parent) {
    SetUp();
    if (!original || !original->IsAlive()) {
        Log::Error("Pool \"", PoolKey(), "\": spawn of a template that does not exist");
        return nullptr;
    }
    int index = FindEntry(original);
    // Templates are told apart by object here, so two with the same name get separate entries.
    if (index < 0) index = AddEntry(original->Name(), original);
    return SpawnFrom(static_cast<size_t>(index), position, rotation, parent);
}

// Records the new copy as not spawned; the caller then either puts it on the free list or marks it
// as handed out.
GameObject* SpawnPool::MakeCopy(size_t entryIndex, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    GameObject* original = _entries[entryIndex].Template.Get();
    if (!original) {
        Log::Error("Pool \"", PoolKey(), "\": the template \"", _entries[entryIndex].Name, "\" was destroyed");
        return nullptr;
    }
    // Done before a record is added, so those of copies destroyed elsewhere do not pile up.
    PruneDead();
    GameObject* copy = Instantiate(original, position, rotation, parent);
    if (!copy) return nullptr;
    copy->SetName(_entries[entryIndex].Name);
    Instance record;
    record.Object.Reset(copy);
    record.EntryIndex = entryIndex;
    _instances[copy->GetInstanceID()] = std::move(record);
    return copy;
}

GameObject* SpawnPool::SpawnFrom(size_t entryIndex, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent) {
    Transform* under = parent ? parent : transform();
    GameObject* go = nullptr;
    auto& free = _entries[entryIndex].Free;
    // Takes from the back, so the copy given back last goes out first; unusable ones leave the
    // list on the way.
    while (!go && !free.empty()) {
        GameObject* candidate = free.back().Get();
        free.pop_back();
        // Skip copies someone destroyed while they were in the pool.
        if (Usable(candidate) && _instances.count(candidate->GetInstanceID())) go = candidate;
    }
    if (go) {
        Transform* t = go->transform();
        // The parent is changed before the placement, so the position and rotation asked for are
        // what remains.
        if (t->Parent() != under) t->SetParent(under, true);
        t->SetPosition(position);
        t->SetRotation(rotation);
    } else {
        // A new copy wakes inside Instantiate, already in place.
        go = MakeCopy(entryIndex, position, rotation, under);
        if (!go) return nullptr;
    }
    // Filled in before SetActive, so a reused copy that gives itself back from OnEnable already
    // counts as spawned.
    Instance& record = _instances[go->GetInstanceID()];
    record.Spawned = true;
    // If hand-out 5 has a delayed give-back but returns early and goes out again as 6,
    // DespawnAfter compares 5 with 6 and leaves the copy alone.
    record.Spawn = _nextSpawn++;
    // Placed before it wakes, so OnEnable sees where it is.
    go->SetActive(true);
    return go;
}

const SpawnPool::Instance* SpawnPool::Find(const GameObject* instance) const {
    if (!instance) return nullptr;
    auto it = _instances.find(instance->GetInstanceID());
    // The id alone is not enough: the Ref must still lead to this very object.
    if (it == _instances.end() || it->second.Object.Get() != instance) return nullptr;
    return &it->second;
}

bool SpawnPool::Despawn(GameObject* instance) {
    if (!instance || !instance->IsAlive()) return false;
    auto it = _instances.find(instance->GetInstanceID());
    if (it == _instances.end() || it->second.Object.Get() != instance) {
        Log::Warning("Pool \"", PoolKey(), "\": \"", instance->Name(), "\" did not come from this pool; left as it is");
        return false;
    }
    if (!it->second.Spawned) return false;
    // Cleared before SetActive, so a second Despawn from an OnDisable hook returns false instead
    // of listing the copy twice.
    it->second.Spawned = false;
    // Read out now, because hooks that spawn may change `_instances` and invalidate `it`.
    size_t entryIndex = it->second.EntryIndex;
    Ref<GameObject> ref(instance);
    instance->SetActive(false);
    // OnDisable hooks may have destroyed it.
    if (!ref || instance->IsDestroyPending()) return true;
    if (instance->transform()->Parent() != transform()) instance->transform()->SetParent(transform(), true);
    // Joins the free list last, so a spawn made from those hooks cannot pick up a copy that is
    // only half returned.
    if (entryIndex < _entries.size()) _entries[entryIndex].Free.push_back(ref);
    return true;
}

// With a positive delay on an active pool, true means the give-back is scheduled. Several requests
// for one spawn each start a routine; the first to finish takes effect and the others find the
// copy back or in a new use.
bool SpawnPool::Despawn(GameObject* instance, float delaySeconds) {
    if (delaySeconds <= 0.f) return Despawn(instance);
    if (!instance || !instance->IsAlive()) return false;
    const Instance* record = Find(instance);
    if (!record) {
        Log::Warning("Pool \"", PoolKey(), "\": \"", instance->Name(), "\" did not come from this pool; left as it is");
        return false;
    }
    if (!record->Spawned) return false;
    if (!gameObject()->ActiveInHierarchy()) {
        // An inactive pool runs no routines; give it back now rather than never.
        return Despawn(instance);
    }
    StartCoroutine(DespawnAfter(Ref<GameObject>(instance), record->Spawn, delaySeconds));
    return true;
}

Routine SpawnPool::DespawnAfter(Ref<GameObject> instance, uint64_t spawn, float delaySeconds) {
    co_await WaitForSeconds{delaySeconds};
    // Empty if the copy was destroyed during the wait; Find then returns null and the routine
    // ends.
    GameObject* go = instance.Get();
    const Instance* record = Find(go);
    if (!record || !record->Spawned || record->Spawn != spawn) co_return;
    Despawn(go);
}

bool SpawnPool::Contains(const GameObject* instance) const { return Find(instance) != nullptr; }

// Counts by name, so entries that share a name are added together.
int SpawnPool::CountSpawned(const std::string& templateName) const {
    int n = 0;
    for (auto& [id, record] : _instances)
        if (record.Spawned && record.Object && record.EntryIndex < _entries.size() &&
            _entries[record.EntryIndex].Name == templateName)
            ++n;
    return n;
}

// Leaves out copies pending destruction, which SpawnFrom would not hand out either.
int SpawnPool::CountDespawned(const std::string& templateName) const {
    int n = 0;
    for (auto& [id, record] : _instances)
        if (!record.Spawned && record.Object && !record.Object->IsDestroyPending() &&
            record.EntryIndex < _entries.size() && _entries[record.EntryIndex].Name == templateName)
            ++n;
    return n;
}

void SpawnPool::PruneDead() {
    std::erase_if(_instances, [](const auto& item) { return !item.second.Object; });
}

}  // namespace engine
