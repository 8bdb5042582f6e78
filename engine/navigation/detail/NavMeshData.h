#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class GameObject;

// Engine-side owner of the Detour mesh and a query object on it (navigation internals; game code
// goes through NavMesh and NavMeshAgent).
class NavMeshData {
public:
    // nullptr with `error` set when Detour refuses the tile.
    static std::unique_ptr<NavMeshData> Create(const std::vector<unsigned char>& tileData, std::string& error);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    dtNavMesh* Mesh() const { return _mesh; }
    dtNavMeshQuery* Query() const { return _query; }
    int PolygonCount() const { return _polygonCount; }
    // Different for every mesh made in this process, so answers kept for one mesh are never
    // taken for another that happens to reuse its memory.
    uint64_t Serial() const { return _serial; }

    // Nearest polygon point to `center` inside the box of `halfExtents`, by true 3D distance.
    // Returns the polygon (0 if none) and writes the point.
    unsigned int FindNearest(const Vector3& center, const Vector3& halfExtents, const dtQueryFilter& filter,
                             Vector3& nearest) const;

    // The installed mesh, or nullptr. A mesh baked from scene objects is dropped once all of them
    // are gone (the level was unloaded), so no query runs on a stale level.
    static NavMeshData* Current();
    static void SetCurrent(std::unique_ptr<NavMeshData> data, std::vector<Ref<GameObject>> sources);

    // Polygon flags and query filters: area n is flag 1 << n, so an area mask is an include mask.
    static void SetAreaMask(dtQueryFilter& filter, int areaMask);

private:
    NavMeshData() = default;
    dtNavMesh* _mesh = nullptr;
    dtNavMeshQuery* _query = nullptr;
    int _polygonCount = 0;
    uint64_t _serial = 0;
    // The last few answers of FindNearest, oldest overwritten first.
    struct RecentNearest {
        Vector3 Center{0.f};
        Vector3 HalfExtents{-1.f};  // matches no query
        unsigned short Include = 0;
        unsigned short Exclude = 0;
        unsigned int Ref = 0;
        Vector3 Nearest{0.f};
    };
    static constexpr int RecentCount = 16;
    mutable RecentNearest _recent[RecentCount];
    mutable int _nextRecent = 0;
};

}  // namespace engine
