#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

class GameObject;

// The level's navigation mesh and the queries on it. There is one mesh at a time; baking a new
// one replaces it, and the agents move over to the new mesh where they stand.
//
// Areas: every baked polygon is navigation area 0 ("Walkable"). An area mask has bit n set for
// area n, so mask 1 finds area 0, AllAreas finds everything and a mask without bit 0 finds nothing.
class NavMesh {
public:
    static constexpr int AllAreas = -1;
    static constexpr int WalkableArea = 0;

    // Bakes from every active, enabled, non-trigger collider on a static object of the loaded scenes.
    static bool BakeFromScene();
    // Bakes from the same kind of colliders in `root`'s tree (a level template before it is copied
    // into the scene, or the level's root object).
    static bool Bake(GameObject* root);
    // Bakes from a triangle soup (world space, three indices per triangle).
    static bool Build(const std::vector<Vector3>& vertices, const std::vector<int>& triangles);

    static void Clear();
    static bool IsBuilt();
    static int PolygonCount();
    // Milliseconds the last bake took (0 when it came from the cache of recent bakes).
    static float LastBakeMilliseconds();

    static void SetBuildSettings(const NavMeshBuildSettings& settings);

    // Nearest point of the mesh within maxDistance of `source`, on an area of `areaMask`.
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask);
    // Path between the mesh points nearest to `source` and `target`. A target that cannot be
    // reached gives a partial path to the closest reachable point.
    static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
    static bool CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path) {
        return CalculatePath(source, target, AllAreas, path);
    }
    // Walks the mesh surface from `source` toward `target`; true when an edge stops it (the hit
    // point and the wall's normal are in `hit`), false when the target is reached.
    static bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask);
    // A point drawn uniformly over the mesh area from engine::Random, so seeded runs repeat.
    static bool RandomPoint(Vector3& result, int areaMask = AllAreas);

private:
    // The mesh stays while any of `sources` lives; none means until replaced or cleared.
    static bool BuildFrom(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                          std::vector<Ref<GameObject>> sources);
};

}  // namespace engine
