#pragma once
#include <functional>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Queries of the 3D collision world. They see colliders of active scene objects where they
// stood at the last fixed step or at the start of the frame (SyncTransforms for moves made since).
// Rays ignore triggers unless asked, and colliders they start inside.
class Physics {
public:
    static constexpr float MaxDistance = 100000.f;  // what "infinity" means for a ray

    // Colliders touching the sphere, triggers included, ordered by creation.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                int layerMask = LayerMask::Everything);
    static bool CheckSphere(const Vector3& center, float radius, int layerMask = LayerMask::Everything);

    // Nearest hit along the ray within maxDistance. A zero direction hits nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                        int layerMask = LayerMask::Everything, bool hitTriggers = false);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = MaxDistance,
                        int layerMask = LayerMask::Everything, bool hitTriggers = false);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = MaxDistance, int layerMask = LayerMask::Everything,
                                              bool hitTriggers = false);
    // Nearest solid (never a trigger) that a sphere of `radius` meets when moved from `origin`
    // along `direction`; hit.distance is how far its centre gets. Used to keep cameras clear.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                           RaycastHit& hit, int layerMask = LayerMask::Everything);
    // Something between two points (line of sight).
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = LayerMask::Everything, bool hitTriggers = false);
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = LayerMask::Everything,
                         bool hitTriggers = false);
    // Nearest solid collider between two points that `accept` lets through: one query where a
    // cast followed by a cast-all would ask twice. `accept` runs for the candidates on the way only.
    static bool LinecastWhere(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                              const std::function<bool(const Collider&)>& accept);

    // Layer pairs that never trigger each other, nor block characters. Queries use masks instead.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    static void SyncTransforms();
};

}  // namespace engine
