/*
 * Holds the registered pools in one list, in order of registration, and finds them by name. A
 * lookup first drops entries whose pool is gone, then takes the first usable match. GetOrCreate
 * builds on that lookup and makes a pool object when it finds none.
 */
#include "engine/pool/PoolManager.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/pool/SpawnPool.h"

namespace engine {
namespace {

struct Registered {
    std::string Name;
    Ref<SpawnPool> Pool;
};
std::vector<Registered> pools;

// A pool whose object is pending destruction still has a live Ref, so Prune keeps it; this check
// makes lookups pass over it.
bool Usable(const Registered& r) {
    SpawnPool* pool = r.Pool.Get();
    return pool && !pool->gameObject()->IsDestroyPending();
}

void Prune() {
    std::erase_if(pools, [](const Registered& r) { return !r.Pool; });
}

}  // namespace

SpawnPool* PoolManager::Get(const std::string& poolName) {
    Prune();
    for (auto& r : pools)
        if (r.Name == poolName && Usable(r)) return r.Pool.Get();
    return nullptr;
}

SpawnPool* PoolManager::GetOrCreate(const std::string& poolName) {
    if (SpawnPool* pool = Get(poolName)) return pool;
    Log::Info("No pool \"", poolName, "\" in the scene; made an empty one");
    GameObject* go = GameObject::Create(poolName);
    SpawnPool* pool = go->AddComponent<SpawnPool>();
    pool->PoolName = poolName;
    Add(pool);  // Awake registered it under the object's name already; this is a no-op then
    return pool;
}

void PoolManager::Add(SpawnPool* pool) {
    if (!pool) return;
    Prune();
    const std::string& name = pool->PoolKey();
    // A pool added again keeps its place and only takes its current key.
    for (auto& r : pools) {
        if (r.Pool.Get() == pool) {
            r.Name = name;
            return;
        }
    }
    if (Get(name)) Log::Warning("Two pools named \"", name, "\"; spawns use the first one");
    pools.push_back({name, Ref<SpawnPool>(pool)});
}

}  // namespace engine
