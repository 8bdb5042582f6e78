#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/pool/PoolTemplate.h"

namespace engine {

// A named pool of copies of templates. Spawn hands out an inactive copy (making a new one when
// none is free), placed and made active; Despawn makes it inactive, puts it back under the pool's
// object and keeps it for the next spawn. Delayed give-backs run as routines on the pool's own
// object, so they complete even when whoever asked for them is gone. When the pool's object is
// destroyed (a scene change), every copy it made goes with it.
class SpawnPool : public MonoBehaviour {
public:
    std::string PoolName;                 // registered name; the object's name when empty
    std::vector<PoolTemplate> Templates;  // set up in the scene; more are learnt on first use

    const std::string& PoolKey() const;

    // An active copy under `parent` (the pool's object when null) at the given world placement.
    // A name the pool does not know is looked up in the resources; nullptr (logged) if there is
    // no such template either.
    GameObject* Spawn(const std::string& templateName, const Vector3& position, const Quaternion& rotation,
                      Transform* parent = nullptr);
    // A template object the pool does not know yet is added to it under the object's name.
    GameObject* Spawn(GameObject* original, const Vector3& position, const Quaternion& rotation,
                      Transform* parent = nullptr);

    // Gives a spawned copy back at once. False (and nothing changes) for a copy already back, and
    // for an object this pool did not make (logged; the object is left as it is).
    bool Despawn(GameObject* instance);
    // Gives it back after `delaySeconds` of game time (at once when <= 0). The delayed give-back
    // belongs to this spawn of the copy: if it was given back and handed out again meanwhile,
    // the new use is left alone.
    bool Despawn(GameObject* instance, float delaySeconds);

    bool Contains(const GameObject* instance) const;  // made by this pool and still alive
    int CountSpawned(const std::string& templateName) const;
    int CountDespawned(const std::string& templateName) const;

    void Awake() override;
    void OnDestroy() override;

private:
    struct Entry {
        std::string Name;
        Ref<GameObject> Template;
        std::vector<Ref<GameObject>> Free;
    };
    struct Instance {
        Ref<GameObject> Object;
        size_t EntryIndex = 0;
        uint64_t Spawn = 0;  // which hand-out this is; delayed give-backs check it
        bool Spawned = false;
    };

    void SetUp();
    int FindEntry(const std::string& name) const;
    int FindEntry(const GameObject* original) const;
    int AddEntry(const std::string& name, GameObject* original);
    GameObject* SpawnFrom(size_t entryIndex, const Vector3& position, const Quaternion& rotation, Transform* parent);
    GameObject* MakeCopy(size_t entryIndex, const Vector3& position, const Quaternion& rotation, Transform* parent);
    const Instance* Find(const GameObject* instance) const;
    void PruneDead();
    Routine DespawnAfter(Ref<GameObject> instance, uint64_t spawn, float delaySeconds);

    bool _setUp = false;
    uint64_t _nextSpawn = 1;
    std::vector<Entry> _entries;
    std::unordered_map<uint64_t, Instance> _instances;  // by the copy's instance id
};

}  // namespace engine
