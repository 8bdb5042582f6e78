#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// The game's one door to the pools: spawn copies of named templates and give them back, at once
// or after a delay. Every give-back is ignored for an instance whose own object is already
// inactive, so a second give-back of the same instance is harmless.
class PoolUtils {
public:
    static constexpr const char* POOL_KEY = "Pools";
    static constexpr const char* POOL_SOUND_KEY = "Pool_Sound";

    // Instances waiting for ClearTemp. Weak handles: an instance destroyed meanwhile is skipped.
    static inline std::vector<engine::Ref<engine::Transform>> PoolSpawnTempList;

    // General pool.
    static engine::Transform* Spawn(const std::string& prefapName, const engine::Vector3& position,
                                    const engine::Quaternion& rotation);
    static engine::Transform* Spawn(engine::Transform* prefap, const engine::Vector3& position,
                                    const engine::Quaternion& rotation);
    template <typename T, typename Template>
    static T* Spawn(const Template& prefap, const engine::Vector3& position, const engine::Quaternion& rotation) {
        return ComponentOf<T>(Spawn(prefap, position, rotation));
    }
    // Spawns and, when timeDestroy > 0, gives the instance back after that many seconds.
    static void Spawn(const std::string& prefapName, const engine::Vector3& position,
                      const engine::Quaternion& rotation, float timeDestroy);
    static void Despawn(engine::Transform* transform);
    static void Despawn(engine::Transform* transform, float time);

    // Any pool by name.
    static engine::Transform* SpawnByKey(const std::string& key, const std::string& prefapName,
                                         const engine::Vector3& position, const engine::Quaternion& rotation);
    static engine::Transform* SpawnByKey(const std::string& key, engine::Transform* prefap,
                                         const engine::Vector3& position, const engine::Quaternion& rotation);
    template <typename T, typename Template>
    static T* SpawnByKey(const std::string& key, const Template& prefap, const engine::Vector3& position,
                         const engine::Quaternion& rotation) {
        return ComponentOf<T>(SpawnByKey(key, prefap, position, rotation));
    }
    static void DespawnByKey(const std::string& key, engine::Transform* transform);
    static void DespawnByKey(const std::string& key, engine::Transform* transform, float time);

    // The pool of one-shot sound sources.
    static engine::Transform* SpawnSound(const std::string& prefapName, const engine::Vector3& position,
                                         const engine::Quaternion& rotation);
    static engine::Transform* SpawnSound(engine::Transform* prefap, const engine::Vector3& position,
                                         const engine::Quaternion& rotation);
    template <typename T, typename Template>
    static T* SpawnSound(const Template& prefap, const engine::Vector3& position, const engine::Quaternion& rotation) {
        return ComponentOf<T>(SpawnSound(prefap, position, rotation));
    }
    static void DespawnSound(engine::Transform* transform);
    static void DespawnSound(engine::Transform* transform, float time);

    // A plain copy, outside the pools; destroyed after `duration` seconds when duration > 0.
    static engine::Transform* SpawnInstantiate(engine::Transform* prefap, const engine::Vector3& position,
                                               const engine::Quaternion& rotation, float duration);
    static engine::Transform* SpawnInstantiate(engine::Transform* prefap, const engine::Vector3& position,
                                               const engine::Quaternion& rotation);

    static void AddTemp(engine::Transform* t);
    // Gives every listed instance back to the general pool (inactive ones are skipped), then
    // empties the list.
    static void ClearTemp();

private:
    template <typename T>
    static T* ComponentOf(engine::Transform* t) {
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
};
