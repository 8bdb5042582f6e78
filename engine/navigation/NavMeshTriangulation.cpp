/*
 * Flattens the current mesh's detail triangles into plain vertex and index lists, tile by tile and
 * polygon by polygon.
 */
#include "engine/navigation/NavMeshTriangulation.h"

#include <DetourNavMesh.h>

#include "engine/navigation/detail/NavMeshData.h"

namespace engine {

NavMeshTriangulation NavMeshTriangulation::Calculate() {
    NavMeshTriangulation out;
    NavMeshData* data = NavMeshData::Current();
    if (!data || !data->Mesh()) return out;
    const dtNavMesh& mesh = *data->Mesh();
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // A tile slot without a header holds no data.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            ++out.Polygons;
            const dtPolyDetail& detail = tile->detailMeshes[p];
            for (int k = 0; k < detail.triCount; ++k) {
                // Each detail triangle takes four bytes, three corner indices and then edge flags,
                // hence the stride of 4.
                const unsigned char* tri = &tile->detailTris[(detail.triBase + k) * 4];
                for (int j = 0; j < 3; ++j) {
                    // Detail vertices below vertCount are the polygon's own; the rest are extra.
                    const float* v = tri[j] < poly.vertCount
                                         ? &tile->verts[poly.verts[tri[j]] * 3]
                                         : &tile->detailVerts[(detail.vertBase + tri[j] - poly.vertCount) * 3];
                    // Corners are not shared: the indices just count up, so two triangles give six
                    // vertices and indices 0 to 5.
                    out.Indices.push_back(static_cast<int>(out.Vertices.size()));
                    out.Vertices.emplace_back(v[0], v[1], v[2]);
                }
            }
        }
    }
    return out;
}

}  // namespace engine
