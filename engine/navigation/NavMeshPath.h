#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavMeshPathStatus { PathComplete,
                               PathPartial,
                               PathInvalid };

// A computed path: the corners to walk through, first the start, last the (reachable) end.
struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    float Length() const;
    void Clear() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

}  // namespace engine
