/*
 * Holds a box as two corners, Min expected at or below Max on each axis, and derives centre, size,
 * containment and a transformed box from them.
 */
#pragma once
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box.
struct Bounds {
    Vector3 Min{0, 0, 0};
    Vector3 Max{0, 0, 0};

    Vector3 Center() const { return (Min + Max) * 0.5f; }
    Vector3 Size() const { return Max - Min; }
    bool Contains(const Vector3& p) const {
        return p.x >= Min.x && p.y >= Min.y && p.z >= Min.z && p.x <= Max.x && p.y <= Max.y && p.z <= Max.z;
    }
    // The box around this box after `m` (rotation, scale, translation).
    Bounds Transformed(const Matrix4x4& m) const {
        Vector3 c = Vector3(m * Vector4(Center(), 1.f));
        Vector3 e = Size() * 0.5f;
        Vector3 ext{0, 0, 0};
        // Each output axis sums the absolute matrix terms times the half sizes: a 2x2x2 box turned
        // 45 degrees about Y reaches 0.707 + 0.707 = 1.414 along X.
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row) ext[row] += std::abs(m[col][row]) * e[col];
        return {c - ext, c + ext};
    }
};

}  // namespace engine
