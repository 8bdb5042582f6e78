#pragma once
#include <string>

namespace engine {

class SpawnPool;

// The registry of named pools. A pool joins when its object wakes and leaves when it is destroyed,
// so after a scene change the names point at the new scene's pools.
class PoolManager {
public:
    // The live pool registered under `poolName`, or nullptr. With several, the oldest one.
    static SpawnPool* Get(const std::string& poolName);
    // As Get, but makes an empty pool object of that name at the scene root when there is none;
    // it then learns its templates from the resources on first use.
    static SpawnPool* GetOrCreate(const std::string& poolName);
    static bool Exists(const std::string& poolName) { return Get(poolName) != nullptr; }

    // Called by SpawnPool when it wakes.
    static void Add(SpawnPool* pool);
};

}  // namespace engine
