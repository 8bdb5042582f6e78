#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/render/detail/Bounds.h"

namespace engine {

// The six planes of a view-projection, for culling boxes.
class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProjection);
    // False only when the box lies wholly outside one plane.
    bool Intersects(const Bounds& box) const;

private:
    std::array<Vector4, 6> _planes;
};

}  // namespace engine
