/*
 * Bakes triangle geometry into the current navigation mesh and answers position, path, ray and
 * random point queries against it. A bake is looked up by a hash of its input, built only when
 * that is not cached, and made current as the last step, so a failed bake leaves the previous mesh
 * in use. The queries fetch the current mesh on each call and return false when there is none.
 * They limit the search with an area mask, and those that take a position first snap it to a
 * polygon, because Detour works from polygon references.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/navigation/detail/NavMeshBuilder.h"
#include "engine/navigation/detail/NavMeshData.h"
#include "engine/core/ModuleResets.h"

namespace engine {
namespace {

// Sizes the stack buffers for polygon lists. A route of 300 polygons is cut after the first 256,
// and CalculatePath then reports it as partial.
constexpr int MaxPathPolygons = 256;
constexpr int MaxCorners = 256;
// Path and ray ends must lie about on the mesh.
const Vector3 EndpointExtents{2.f, 4.f, 2.f};
// Caps the search box, so an infinite maxDistance still gives Detour finite bounds.
constexpr float MaxSampleDistance = 1e5f;
// Levels are reloaded for every match: keep the last few bakes by their geometry.
constexpr size_t CachedBakes = 4;

NavMeshBuildSettings settings;
float lastBakeMs = 0.f;

struct CachedBake {
    uint64_t Key;
    std::vector<unsigned char> Tile;
};
// Newest bake first. A hit does not reorder the entries, so the oldest bake is dropped even if it
// was used recently.
std::deque<CachedBake> cache;

// Mixes in each byte by xor and then multiply, the order FNV-1a uses. Passing an earlier result as
// h chains several buffers into one key.
uint64_t Hash(uint64_t h, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    return h;
}

// The settings are part of the key, so the same geometry is baked again after they change. Order
// counts too: the same triangles listed differently give another key.
uint64_t BakeKey(const std::vector<Vector3>& vertices, const std::vector<int>& triangles) {
    uint64_t h = 1469598103934665603ull;
    h = Hash(h, vertices.data(), vertices.size() * sizeof(Vector3));
    h = Hash(h, triangles.data(), triangles.size() * sizeof(int));
    return Hash(h, &settings, sizeof(settings));
}

// For a 32-bit draw the shift leaves 24 bits, which a float holds exactly. The largest result is
// 16777215/16777216, whereas scaling all 32 bits could round up to 1.
float RandomFraction() {
    // [0, 1): Detour indexes with it.
    return static_cast<float>(Random::Generator()() >> 8) * (1.f / 16777216.f);
}

// Gives a mask with one bit set, so area 3 yields 8. A reference the mesh does not recognise
// yields 0.
int AreaMaskOf(const dtNavMesh* mesh, dtPolyRef ref) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh->getTileAndPolyByRef(ref, &tile, &poly))) return 0;
    return 1 << poly->getArea();
}

Vector3 ToVector(const float* v) { return Vector3(v[0], v[1], v[2]); }

}  // namespace

// An empty path or a single corner has length 0.
float NavMeshPath::Length() const {
    float total = 0.f;
    for (size_t i = 1; i < corners.size(); ++i) total += glm::length(corners[i] - corners[i - 1]);
    return total;
}

bool NavMesh::Build(const std::vector<Vector3>& vertices, const std::vector<int>& triangles) {
    return BuildFrom(vertices, triangles, {});
}

bool NavMesh::BuildFrom(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                        std::vector<Ref<GameObject>> sources) {
    auto start = std::chrono::steady_clock::now();
    uint64_t key = BakeKey(vertices, triangles);
    std::vector<unsigned char> tile;
    bool cached = false;
    for (auto it = cache.begin(); it != cache.end(); ++it)
        if (it->Key == key) {
            tile = it->Tile;
            cached = true;
            break;
        }
    // A cached tile skips only the builder; the mesh data is still created from it below.
    if (!cached) {
        std::string error;
        if (!NavMeshBuilder::Build(vertices, triangles, settings, tile, error)) {
            Log::Error("Navigation mesh bake failed: ", error, IsBuilt() ? " (the previous mesh stays)" : "");
            return false;
        }
    }
    std::string error;
    auto data = NavMeshData::Create(tile, error);
    if (!data) {
        Log::Error("Navigation mesh bake failed: ", error);
        return false;
    }
    if (!cached) {
        // Stored only after Create has accepted the tile, so a rejected one is not kept for later
        // builds.
        cache.push_front({key, std::move(tile)});
        if (cache.size() > CachedBakes) cache.pop_back();
    }
    NavMeshData::SetCurrent(std::move(data), std::move(sources));
    // A cache hit reports 0. Otherwise the time covers hashing, baking and making the mesh
    // current.
    lastBakeMs =
        cached ? 0.f : std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
    return true;
}

void NavMesh::Clear() { NavMeshData::SetCurrent(nullptr, {}); }

bool NavMesh::IsBuilt() { return NavMeshData::Current() != nullptr; }

int NavMesh::PolygonCount() {
    NavMeshData* mesh = NavMeshData::Current();
    return mesh ? mesh->PolygonCount() : 0;
}

float NavMesh::LastBakeMilliseconds() { return lastBakeMs; }

// Leaves the current mesh as it is; the values apply from the next build.
void NavMesh::SetBuildSettings(const NavMeshBuildSettings& s) { settings = s; }

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    NavMeshData* mesh = NavMeshData::Current();
    // Only the low 16 bits of the mask select areas. The negated comparison also turns away a NaN
    // distance.
    if (!mesh || !(maxDistance > 0.f) || (areaMask & 0xffff) == 0) return false;
    float reach = std::min(maxDistance, MaxSampleDistance);
    dtQueryFilter filter;
    NavMeshData::SetAreaMask(filter, areaMask);
    Vector3 nearest;
    dtPolyRef ref = mesh->FindNearest(source, Vector3(reach), filter, nearest);
    if (!ref) return false;
    float distance = glm::length(nearest - source);
    // The search region is a box, so its corners lie beyond maxDistance. With a limit of 2, a
    // point offset by 1.5 on every axis is inside the box but about 2.6 away.
    if (distance > maxDistance) return false;
    hit.position = nearest;
    hit.distance = distance;
    hit.mask = AreaMaskOf(mesh->Mesh(), ref);
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
    path.Clear();
    NavMeshData* mesh = NavMeshData::Current();
    if (!mesh) return false;
    dtQueryFilter filter;
    NavMeshData::SetAreaMask(filter, areaMask);
    Vector3 start, end;
    dtPolyRef startRef = mesh->FindNearest(source, EndpointExtents, filter, start);
    dtPolyRef endRef = mesh->FindNearest(target, EndpointExtents, filter, end);
    if (!startRef || !endRef) return false;

    dtNavMeshQuery* query = mesh->Query();
    const float s[3] = {start.x, start.y, start.z};
    float e[3] = {end.x, end.y, end.z};
    dtPolyRef polys[MaxPathPolygons];
    int count = 0;
    // An empty result counts as failure, which also protects the polys[count - 1] lookup below.
    if (dtStatusFailed(query->findPath(startRef, endRef, s, e, &filter, polys, &count, MaxPathPolygons)) || !count)
        return false;
    // Detour returns the route to the polygon nearest the goal when the goal cannot be reached.
    // The end point is then moved onto that last polygon, so the corners finish at a reachable
    // place.
    bool partial = polys[count - 1] != endRef;
    if (partial) {
        float reachable[3];
        if (dtStatusFailed(query->closestPointOnPoly(polys[count - 1], e, reachable, nullptr))) return false;
        dtVcopy(e, reachable);
    }
    float corners[MaxCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(
            query->findStraightPath(s, e, polys, count, corners, nullptr, nullptr, &cornerCount, MaxCorners)))
        return false;
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(ToVector(&corners[i * 3]));
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// Returns true when something blocks the way, and false both for a clear line and for a query that
// could not run.
bool NavMesh::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    NavMeshData* mesh = NavMeshData::Current();
    if (!mesh) return false;
    dtQueryFilter filter;
    NavMeshData::SetAreaMask(filter, areaMask);
    Vector3 start;
    // One sum tests all three components: any infinity or NaN makes it non-finite, including two
    // opposite infinities, which add up to NaN.
    if (!std::isfinite(target.x + target.y + target.z)) return false;
    dtPolyRef startRef = mesh->FindNearest(source, EndpointExtents, filter, start);
    if (!startRef) {
        // Off the mesh counts as blocked right where it starts.
        hit.position = source;
        hit.hit = true;
        return true;
    }
    const float s[3] = {start.x, start.y, start.z};
    const float e[3] = {target.x, target.y, target.z};
    float t = 0.f;
    float normal[3] = {0, 0, 0};
    dtPolyRef polys[MaxPathPolygons];
    int count = 0;
    if (dtStatusFailed(mesh->Query()->raycast(startRef, s, e, &filter, &t, normal, polys, &count, MaxPathPolygons)))
        return false;
    // Detour sets t to a huge value when the ray reaches its end, so t <= 1 means a wall was hit.
    // From (0,0,0) toward (10,0,0), t = 0.4 puts the hit at (4,0,0).
    bool blocked = t <= 1.f;
    Vector3 point = blocked ? start + (target - start) * t : target;
    // The ray runs in the ground plane; lift the point onto the polygon it ends on.
    if (count > 0) {
        float p[3] = {point.x, point.y, point.z};
        float h = 0.f;
        // If the height lookup fails, the point keeps the height taken from the straight line.
        if (dtStatusSucceed(mesh->Query()->getPolyHeight(polys[count - 1], p, &h))) point.y = h;
        hit.mask = AreaMaskOf(mesh->Mesh(), polys[count - 1]);
    }
    hit.position = point;
    hit.normal = ToVector(normal);
    // Measured from the snapped start, which can differ from source.
    hit.distance = glm::length(point - start);
    hit.hit = blocked;
    return blocked;
}

// On failure the result is the origin, so callers must check the return value.
bool NavMesh::RandomPoint(Vector3& result, int areaMask) {
    result = Vector3(0);
    NavMeshData* mesh = NavMeshData::Current();
    if (!mesh) return false;
    dtQueryFilter filter;
    NavMeshData::SetAreaMask(filter, areaMask);
    dtPolyRef ref = 0;
    float p[3];
    if (dtStatusFailed(mesh->Query()->findRandomPoint(&filter, RandomFraction, &ref, p)) || !ref) return false;
    result = ToVector(p);
    return true;
}


// Drops only the current mesh; cached bakes and build settings remain for the next level.
REGISTER_MODULE_RESET(navigation, AfterWorld, [] { NavMesh::Clear(); });

}  // namespace engine
