#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Triangle soup the navigation mesh is baked from, in world space. Triangles wind so that the
// face normal (b - a) x (c - a) points out of the solid, which is how Recast tells floors from ceilings.
class NavMeshGeometry {
public:
    // A box of `size` around `center`, both in the local space of `localToWorld`.
    void AddBox(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size);
    // An axis-aligned box in world space.
    void AddBounds(const Vector3& min, const Vector3& max);
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
    void Clear();

    bool Empty() const { return _triangles.empty(); }
    const std::vector<Vector3>& Vertices() const { return _vertices; }
    const std::vector<int>& Triangles() const { return _triangles; }

private:
    std::vector<Vector3> _vertices;
    std::vector<int> _triangles;
};

}  // namespace engine
