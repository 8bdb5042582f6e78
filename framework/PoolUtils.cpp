/*
 * Spawns objects from named pools and gives them back, with one key for general objects and
 * another for sounds. The public spawn calls lead to SpawnByKey, which creates the pool on demand,
 * and the give-back calls lead to GiveBack, which only looks up an existing pool. An object must
 * go back under the key it was spawned with. SpawnInstantiate bypasses the pools and makes plain
 * copies, while AddTemp and ClearTemp collect objects to give back in one go.
 */
#include "framework/PoolUtils.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "engine/scene/Instantiate.h"

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

Transform* TransformOf(engine::GameObject* go) { return go ? go->transform() : nullptr; }

// Gives back only what is in use: an inactive instance is already in the pool (or never left it).
void GiveBack(const std::string& key, Transform* transform, float time, bool delayed) {
    // The null test lets callers pass on a failed spawn or an emptied reference; the active test
    // makes giving the same object back again harmless once it is inactive.
    if (!transform || !transform->gameObject()->ActiveSelf()) return;
    engine::SpawnPool* pool = engine::PoolManager::Get(key);
    if (!pool) {
        engine::Log::Warning("No pool \"", key, "\" to give \"", transform->gameObject()->Name(), "\" back to");
        return;
    }
    // A separate flag picks the overload, so a time of 0 from a timed call still takes the timed
    // path.
    if (delayed)
        pool->Despawn(transform->gameObject(), time);
    else
        pool->Despawn(transform->gameObject());
}

}  // namespace

Transform* PoolUtils::Spawn(const std::string& prefapName, const Vector3& position, const Quaternion& rotation) {
    return SpawnByKey(POOL_KEY, prefapName, position, rotation);
}

Transform* PoolUtils::Spawn(Transform* prefap, const Vector3& position, const Quaternion& rotation) {
    return SpawnByKey(POOL_KEY, prefap, position, rotation);
}

void PoolUtils::Spawn(const std::string& prefapName, const Vector3& position, const Quaternion& rotation,
                      float timeDestroy) {
    Transform* t = Spawn(prefapName, position, rotation);
    // A time of 0 or less schedules nothing: the object stays out until someone gives it back, and
    // this overload returns no transform to do it with.
    if (t && timeDestroy > 0.f) Despawn(t, timeDestroy);
}

void PoolUtils::Despawn(Transform* transform) { GiveBack(POOL_KEY, transform, 0.f, false); }
void PoolUtils::Despawn(Transform* transform, float time) { GiveBack(POOL_KEY, transform, time, true); }

Transform* PoolUtils::SpawnByKey(const std::string& key, const std::string& prefapName, const Vector3& position,
                                 const Quaternion& rotation) {
    return TransformOf(engine::PoolManager::GetOrCreate(key)->Spawn(prefapName, position, rotation));
}

Transform* PoolUtils::SpawnByKey(const std::string& key, Transform* prefap, const Vector3& position,
                                 const Quaternion& rotation) {
    // Checked before GetOrCreate, so a missing template doesn't leave a new, empty pool behind.
    if (!prefap) {
        engine::Log::Error("Pool \"", key, "\": spawn without a template");
        return nullptr;
    }
    return TransformOf(engine::PoolManager::GetOrCreate(key)->Spawn(prefap->gameObject(), position, rotation));
}

void PoolUtils::DespawnByKey(const std::string& key, Transform* transform) { GiveBack(key, transform, 0.f, false); }
void PoolUtils::DespawnByKey(const std::string& key, Transform* transform, float time) {
    GiveBack(key, transform, time, true);
}

Transform* PoolUtils::SpawnSound(const std::string& prefapName, const Vector3& position, const Quaternion& rotation) {
    return SpawnByKey(POOL_SOUND_KEY, prefapName, position, rotation);
}

Transform* PoolUtils::SpawnSound(Transform* prefap, const Vector3& position, const Quaternion& rotation) {
    return SpawnByKey(POOL_SOUND_KEY, prefap, position, rotation);
}

void PoolUtils::DespawnSound(Transform* transform) { GiveBack(POOL_SOUND_KEY, transform, 0.f, false); }
void PoolUtils::DespawnSound(Transform* transform, float time) { GiveBack(POOL_SOUND_KEY, transform, time, true); }

Transform* PoolUtils::SpawnInstantiate(Transform* prefap, const Vector3& position, const Quaternion& rotation,
                                       float duration) {
    if (!prefap) return nullptr;
    engine::GameObject* copy = engine::Instantiate(prefap->gameObject(), position, rotation);
    if (!copy) return nullptr;
    // These copies belong to no pool, so they end by Destroy, not Despawn. A duration of 0, as the
    // shorter overload passes, leaves the copy's lifetime to the caller.
    if (duration > 0.f) engine::Destroy(copy, duration);
    return copy->transform();
}

Transform* PoolUtils::SpawnInstantiate(Transform* prefap, const Vector3& position, const Quaternion& rotation) {
    return SpawnInstantiate(prefap, position, rotation, 0.f);
}

void PoolUtils::AddTemp(Transform* t) { PoolSpawnTempList.emplace_back(t); }

void PoolUtils::ClearTemp() {
    if (PoolSpawnTempList.empty()) return;
    // Swapped out first: a give-back hook that adds to the list lands in the next batch.
    auto list = std::move(PoolSpawnTempList);
    // A moved-from container has unspecified contents, so it is emptied explicitly before
    // give-backs can add to it.
    PoolSpawnTempList.clear();
    // Entries go back to the POOL_KEY pool, so sounds don't belong in this list. An object
    // destroyed since AddTemp yields null here, which GiveBack ignores.
    for (auto& ref : list) Despawn(ref.Get());
}
