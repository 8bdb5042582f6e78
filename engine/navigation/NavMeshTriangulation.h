#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The current navigation mesh as triangles (its detail surface), for drawing it; empty when
// there is no mesh. Read-only: nothing here changes the mesh.
struct NavMeshTriangulation {
    std::vector<Vector3> Vertices;
    std::vector<int> Indices;  // three per triangle
    int Polygons = 0;

    static NavMeshTriangulation Calculate();
};

}  // namespace engine
