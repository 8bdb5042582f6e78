/*
 * Turns a triangle soup into one packed Detour tile by running Recast's stages in sequence:
 * voxels, walkable area, regions, contours, polygons, detail mesh. The stages build on each
 * other's output, so their order is fixed. CheckInput comes first, since Recast indexes the arrays
 * without checking. A stage that fails is reported through one lambda, which joins its name with
 * the messages BuildContext gathered, and smart pointers free whatever was allocated.
 */
#include "engine/navigation/detail/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>

namespace engine {
namespace {

// Keeps Recast's error lines so a failed bake can say why.
class BuildContext : public rcContext {
public:
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string Messages;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int /*len*/) override {
        if (category == RC_LOG_PROGRESS) return;
        if (!Messages.empty()) Messages += "; ";
        Messages += msg;
    }
};

// One overload per Recast type, since each has its own free function; an early return from the
// build thus frees what was made so far.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// NavMeshData::SetAreaMask uses an area mask directly as include flags, so area n goes with flag 1
// << n. A polygon whose flags are 0 matches no query.
constexpr unsigned short WalkableFlag = 1 << 0;  // area 0

bool CheckInput(const std::vector<Vector3>& vertices, const std::vector<int>& triangles, const NavMeshBuildSettings& s,
                std::string& error) {
    if (triangles.empty()) {
        error = "no geometry to bake";
        return false;
    }
    if (triangles.size() % 3 != 0) {
        error = "triangle index count " + std::to_string(triangles.size()) + " is not a multiple of 3";
        return false;
    }
    for (size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= vertices.size()) {
            error = "triangle index " + std::to_string(triangles[i]) + " at " + std::to_string(i) + " is outside the " +
                    std::to_string(vertices.size()) + " vertices";
            return false;
        }
    for (const Vector3& v : vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            error = "a vertex is not a finite number";
            return false;
        }
    // Written as !(x > 0) so that NaN fails along with zero and negatives.
    if (!(s.CellSize > 0.f) || !(s.CellHeight > 0.f) || !(s.AgentHeight > 0.f) || s.AgentRadius < 0.f ||
        s.AgentMaxClimb < 0.f || !(s.AgentMaxSlope >= 0.f && s.AgentMaxSlope < 90.f)) {
        error = "build settings out of range (cell sizes and agent height must be positive, slope below 90)";
        return false;
    }
    return true;
}

}  // namespace

bool NavMeshBuilder::Build(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                           const NavMeshBuildSettings& s, std::vector<unsigned char>& tileData, std::string& error) {
    // Emptied first and filled only at the very end, so a failure leaves no old tile behind.
    tileData.clear();
    if (!CheckInput(vertices, triangles, s, error)) return false;

    // CheckInput has proved that vertex 0 exists: there are at least three indices, each below the
    // vertex count. Recast reads the floats in a row, so a Vector3 must be exactly three of them.
    const float* verts = &vertices[0].x;
    const int nverts = static_cast<int>(vertices.size());
    const int ntris = static_cast<int>(triangles.size() / 3);

    rcConfig cfg{};
    cfg.cs = s.CellSize;
    cfg.ch = s.CellHeight;
    cfg.walkableSlopeAngle = s.AgentMaxSlope;
    // Rounding leans to the strict side: headroom and radius go up, climb goes down. With the
    // default cells, a height of 1.85 gives 19 cells of 0.1, a climb of 0.45 gives 4, and a radius
    // of 0.5 gives 3 cells of 0.2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.AgentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.AgentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.AgentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.MaxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.MaxSimplificationError;
    cfg.minRegionArea = s.MinRegionSize * s.MinRegionSize;
    cfg.mergeRegionArea = s.MergeRegionSize * s.MergeRegionSize;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // 0 turns the extra height samples off; otherwise voxels become world units, by default 6 x
    // 0.2 = 1.2.
    cfg.detailSampleDist = s.DetailSampleDistance < 0.9f ? 0.f : cfg.cs * s.DetailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.DetailSampleMaxError;
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    // Room above the highest floor for the agents' headroom.
    cfg.bmax[1] += s.AgentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // By default, 4096 cells of 0.2 let a level span about 819 units. This is checked before the
    // grid is allocated, as its memory grows with width times height.
    if (cfg.width > s.MaxGridSize || cfg.height > s.MaxGridSize) {
        error = "level is " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                " cells, more than the limit of " + std::to_string(s.MaxGridSize) + " per side";
        return false;
    }

    BuildContext ctx;
    auto fail = [&](const char* step) {
        error = std::string(step) + " failed";
        if (!ctx.Messages.empty()) error += ": " + ctx.Messages;
        return false;
    };

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("creating the height field");
    std::vector<unsigned char> areas(ntris, RC_NULL_AREA);
    // Only triangles facing up within the slope limit are marked; the rest keep RC_NULL_AREA but
    // are still rasterised, so they block headroom.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, triangles.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, triangles.data(), areas.data(), ntris, *solid, cfg.walkableClimb))
        return fail("rasterising the geometry");
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compacting the height field");
    solid.reset();
    // Erosion has to come before the regions, so that these already keep the agent's radius from
    // walls and a path can treat the agent as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("eroding the walkable area");
    switch (s.Partition) {
        case NavMeshPartition::Monotone:
            if (!rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
                return fail("building regions");
            break;
        default:
            // Watershed regions grow from the distance field, so it must be built first; the
            // monotone sweep does without one.
            if (!rcBuildDistanceField(&ctx, *chf)) return fail("building the distance field");
            if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("building regions");
            break;
    }

    RecastPtr<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail("building contours");
    RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("building polygons");
    RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("building the detail mesh");
    // Recast does not count an empty result as a failure, so it is caught here, where the likely
    // cause can still be named.
    if (pmesh->npolys == 0) {
        error = "the geometry has no walkable surface (floors need headroom of " + std::to_string(s.AgentHeight) +
                " m and room for an agent of radius " + std::to_string(s.AgentRadius) + " m)";
        return false;
    }

    for (int i = 0; i < pmesh->npolys; ++i) {
        if (pmesh->areas[i] == RC_WALKABLE_AREA) {
            pmesh->areas[i] = 0;
            pmesh->flags[i] = WalkableFlag;
        } else {
            pmesh->flags[i] = 0;
        }
    }

    dtNavMeshCreateParams params{};
    // params only borrows these arrays, so pmesh and dmesh must live until the tile is packed. The
    // agent's sizes are in world units here, not in the cells used by cfg.
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = s.AgentHeight;
    params.walkableRadius = s.AgentRadius;
    params.walkableClimb = s.AgentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* navData = nullptr;
    int navDataSize = 0;
    if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) {
        error = "Detour could not pack the mesh (" + std::to_string(pmesh->nverts) + " vertices, " +
                std::to_string(pmesh->npolys) + " polygons)";
        return false;
    }
    // Detour allocated navData, so it is copied out and given back through dtFree, not delete.
    tileData.assign(navData, navData + navDataSize);
    dtFree(navData);
    return true;
}

}  // namespace engine
