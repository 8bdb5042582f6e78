/*
 * Cuts six planes with inward normals out of a matrix, and rejects a box once it lies wholly
 * outside one of them.
 */
#include "engine/render/detail/Frustum.h"

namespace engine {

Frustum::Frustum(const Matrix4x4& m) {
    // glm indexes by column first, so a row takes one component from each column.
    auto row = [&m](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    _planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (auto& p : _planes) {
        float len = glm::length(Vector3(p));
        if (len > 0) p /= len;
    }
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const auto& p : _planes) {
        // The box corner furthest along the plane's normal.
        Vector3 far{p.x >= 0 ? box.Max.x : box.Min.x, p.y >= 0 ? box.Max.y : box.Min.y,
                    p.z >= 0 ? box.Max.z : box.Min.z};
        // If even this corner is outside, the whole box is.
        if (glm::dot(Vector3(p), far) + p.w < 0) return false;
    }
    return true;
}

}  // namespace engine
