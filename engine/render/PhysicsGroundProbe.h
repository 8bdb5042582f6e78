#pragma once
#include "engine/render/RenderList.h"

namespace engine {

// Finds the ground under shadow casters with a ray down through the collision world (triggers
// ignored); where no collider lies below, the plane y = 0 still counts for things above it.
GroundProbe PhysicsGroundProbe();

}  // namespace engine
