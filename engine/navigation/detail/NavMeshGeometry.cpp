#include "engine/navigation/detail/NavMeshGeometry.h"

#include <array>

namespace engine {
namespace {

// Corner i of a unit box: bit 0 = +x, bit 1 = +y, bit 2 = +z.
Vector3 Corner(int i) { return Vector3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f); }

// The six faces as corner quads, each with its local outward direction.
struct Face {
    std::array<int, 4> Corners;
    Vector3 Outward;
};
const std::array<Face, 6> Faces{{
    {{0, 2, 6, 4}, {-1, 0, 0}},
    {{1, 5, 7, 3}, {1, 0, 0}},
    {{0, 4, 5, 1}, {0, -1, 0}},
    {{2, 3, 7, 6}, {0, 1, 0}},
    {{0, 1, 3, 2}, {0, 0, -1}},
    {{4, 6, 7, 5}, {0, 0, 1}},
}};

}  // namespace

void NavMeshGeometry::AddBox(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size) {
    std::array<Vector3, 8> world;
    for (int i = 0; i < 8; ++i) world[i] = Vector3(localToWorld * Vector4(center + Corner(i) * size, 1.f));
    Vector3 worldCenter = Vector3(localToWorld * Vector4(center, 1.f));
    for (const Face& face : Faces) {
        // Rotation, scale and mirroring all change the winding; orient each face by its centre instead.
        Vector3 faceCenter = (world[face.Corners[0]] + world[face.Corners[2]]) * 0.5f;
        Vector3 outward = faceCenter - worldCenter;
        if (glm::dot(outward, outward) < 1e-12f) outward = Vector3(localToWorld * Vector4(face.Outward, 0.f));
        const Vector3& a = world[face.Corners[0]];
        const Vector3& b = world[face.Corners[1]];
        const Vector3& c = world[face.Corners[2]];
        const Vector3& d = world[face.Corners[3]];
        bool flip = glm::dot(glm::cross(b - a, c - a), outward) < 0.f;
        if (flip) {
            AddTriangle(a, c, b);
            AddTriangle(a, d, c);
        } else {
            AddTriangle(a, b, c);
            AddTriangle(a, c, d);
        }
    }
}

void NavMeshGeometry::AddBounds(const Vector3& min, const Vector3& max) {
    Matrix4x4 m(1.f);
    AddBox(m, (min + max) * 0.5f, max - min);
}

void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    int base = static_cast<int>(_vertices.size());
    _vertices.push_back(a);
    _vertices.push_back(b);
    _vertices.push_back(c);
    _triangles.insert(_triangles.end(), {base, base + 1, base + 2});
}

void NavMeshGeometry::Clear() {
    _vertices.clear();
    _triangles.clear();
}

}  // namespace engine
