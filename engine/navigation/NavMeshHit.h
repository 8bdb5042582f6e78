#pragma once
#include "engine/core/Math.h"

namespace engine {

// Result of a navigation-mesh sample or ray cast.
struct NavMeshHit {
    Vector3 position{0, 0, 0};  // the point found (zero when nothing was found)
    Vector3 normal{0, 0, 0};    // wall normal of a ray cast hit
    float distance = 0.f;       // from the query's source
    int mask = 0;               // area mask of the polygon found (1 << area)
    bool hit = false;
};

}  // namespace engine
