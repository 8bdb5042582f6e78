#pragma once

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshHit.h"

// The random reachable point every bot and monster walks to: a point drawn inside a sphere of
// `radius` around `center`, snapped to the nearest walkable mesh point within `radius` (area 0
// only). No mesh point near it gives the zero vector.
inline engine::Vector3 RandomNavMeshPoint(const engine::Vector3& center, float radius) {
    engine::Vector3 randomDirection = engine::Random::InsideUnitSphere() * radius + center;
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(randomDirection, hit, radius, 1)) return hit.position;
    return engine::Vector3{0.f, 0.f, 0.f};
}
