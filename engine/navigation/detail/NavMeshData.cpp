#include "engine/navigation/detail/NavMeshData.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavCrowd.h"

namespace engine {
namespace {

constexpr int MaxSearchNodes = 2048;

std::unique_ptr<NavMeshData> current;
std::vector<Ref<GameObject>> currentSources;
uint64_t lastSerial = 0;

// Detour's own nearest-polygon search prefers a polygon straight below the point even when
// another is closer; the game asks for the nearest point within a distance, so measure in 3D.
// Wide searches cover the whole level: polygons are visited nearest bounding box first and the
// exact (costly) closest point is skipped for those whose box is already farther than the best.
class NearestPolyQuery : public dtPolyQuery {
public:
    struct Candidate {
        float BoundSqr;
        dtPolyRef Ref;
    };
    // `candidates` is scratch space, reused so that a query allocates nothing.
    NearestPolyQuery(const dtNavMeshQuery& query, const float* center, std::vector<Candidate>& candidates)
        : _query(query), _center(center), _candidates(candidates) {
        _candidates.clear();
    }

    void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            const dtPoly* poly = polys[i];
            float bmin[3] = {FLT_MAX, FLT_MAX, FLT_MAX}, bmax[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
            for (int v = 0; v < poly->vertCount; ++v) {
                const float* p = &tile->verts[poly->verts[v] * 3];
                for (int k = 0; k < 3; ++k) {
                    bmin[k] = std::min(bmin[k], p[k]);
                    bmax[k] = std::max(bmax[k], p[k]);
                }
            }
            // The detail mesh may rise or sink a little between the polygon's corners.
            bmin[1] -= HeightSlack;
            bmax[1] += HeightSlack;
            float d = 0.f;
            for (int k = 0; k < 3; ++k) {
                float e = _center[k] < bmin[k]   ? bmin[k] - _center[k]
                          : _center[k] > bmax[k] ? _center[k] - bmax[k]
                                                 : 0.f;
                d += e * e;
            }
            _candidates.push_back({d, refs[i]});
        }
    }

    void Resolve() {
        std::sort(_candidates.begin(), _candidates.end(),
                  [](const Candidate& a, const Candidate& b) { return a.BoundSqr < b.BoundSqr; });
        for (const Candidate& c : _candidates) {
            if (c.BoundSqr >= BestDistanceSqr) break;
            float closest[3];
            if (dtStatusFailed(_query.closestPointOnPoly(c.Ref, _center, closest, nullptr))) continue;
            float dx = closest[0] - _center[0], dy = closest[1] - _center[1], dz = closest[2] - _center[2];
            float d = dx * dx + dy * dy + dz * dz;
            if (d < BestDistanceSqr) {
                BestDistanceSqr = d;
                Best = c.Ref;
                std::memcpy(BestPoint, closest, sizeof(BestPoint));
            }
        }
    }

    dtPolyRef Best = 0;
    float BestPoint[3] = {0, 0, 0};
    float BestDistanceSqr = FLT_MAX;

private:
    static constexpr float HeightSlack = 0.5f;
    const dtNavMeshQuery& _query;
    const float* _center;
    std::vector<Candidate>& _candidates;
};

}  // namespace

std::unique_ptr<NavMeshData> NavMeshData::Create(const std::vector<unsigned char>& tileData, std::string& error) {
    if (tileData.size() < sizeof(dtMeshHeader)) {
        error = "navigation mesh data is too short";
        return nullptr;
    }
    std::unique_ptr<NavMeshData> data(new NavMeshData());
    data->_serial = ++lastSerial;
    data->_mesh = dtAllocNavMesh();
    data->_query = dtAllocNavMeshQuery();
    if (!data->_mesh || !data->_query) {
        error = "out of memory for the navigation mesh";
        return nullptr;
    }
    // Detour keeps and frees its own copy of the tile.
    auto* copy = static_cast<unsigned char*>(dtAlloc(tileData.size(), DT_ALLOC_PERM));
    if (!copy) {
        error = "out of memory for the navigation mesh";
        return nullptr;
    }
    std::memcpy(copy, tileData.data(), tileData.size());
    dtStatus status = data->_mesh->init(copy, static_cast<int>(tileData.size()), DT_TILE_FREE_DATA);
    if (dtStatusFailed(status)) {
        dtFree(copy);
        error = "Detour refused the navigation mesh tile";
        return nullptr;
    }
    if (dtStatusFailed(data->_query->init(data->_mesh, MaxSearchNodes))) {
        error = "could not set up navigation mesh queries";
        return nullptr;
    }
    const dtNavMesh* mesh = data->_mesh;
    const dtMeshTile* tile = mesh->getTile(0);
    data->_polygonCount = tile && tile->header ? tile->header->polyCount : 0;
    return data;
}

NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_mesh);
}

unsigned int NavMeshData::FindNearest(const Vector3& center, const Vector3& halfExtents, const dtQueryFilter& filter,
                                      Vector3& nearest) const {
    // Detour turns coordinates into tile indices unchecked: keep NaN and infinity away from it.
    if (!std::isfinite(center.x + center.y + center.z) || !std::isfinite(halfExtents.x + halfExtents.y + halfExtents.z))
        return 0;
    // The same spot is asked about again and again within a frame (a path's start, then a ray
    // from it): the mesh never changes, so recent answers stand.
    const unsigned short include = filter.getIncludeFlags(), exclude = filter.getExcludeFlags();
    for (const RecentNearest& r : _recent)
        if (r.Center == center && r.HalfExtents == halfExtents && r.Include == include && r.Exclude == exclude) {
            if (r.Ref) nearest = r.Nearest;
            return r.Ref;
        }
    const float c[3] = {center.x, center.y, center.z};
    const float e[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    thread_local std::vector<NearestPolyQuery::Candidate> candidates;
    NearestPolyQuery q(*_query, c, candidates);
    dtPolyRef found = 0;
    if (dtStatusSucceed(_query->queryPolygons(c, e, &filter, &q))) {
        q.Resolve();
        found = q.Best;
    }
    RecentNearest& slot = _recent[_nextRecent];
    _nextRecent = (_nextRecent + 1) % RecentCount;
    slot = {center, halfExtents, include, exclude, found, Vector3(q.BestPoint[0], q.BestPoint[1], q.BestPoint[2])};
    if (!found) return 0;
    nearest = slot.Nearest;
    return found;
}

NavMeshData* NavMeshData::Current() {
    if (current && !currentSources.empty()) {
        bool anyAlive = false;
        for (const auto& source : currentSources)
            if (source) {
                anyAlive = true;
                break;
            }
        if (!anyAlive) SetCurrent(nullptr, {});
    }
    return current.get();
}

void NavMeshData::SetCurrent(std::unique_ptr<NavMeshData> data, std::vector<Ref<GameObject>> sources) {
    // The crowd keeps pointers into the old mesh: move it over before the old mesh goes.
    std::unique_ptr<NavMeshData> old = std::move(current);
    current = std::move(data);
    currentSources = current ? std::move(sources) : std::vector<Ref<GameObject>>{};
    NavCrowd::OnMeshChanged();
}

void NavMeshData::SetAreaMask(dtQueryFilter& filter, int areaMask) {
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
}

}  // namespace engine
