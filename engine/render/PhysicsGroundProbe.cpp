#include "engine/render/PhysicsGroundProbe.h"

#include "engine/physics/Physics.h"

namespace engine {

GroundProbe PhysicsGroundProbe() {
    return [](const Vector3& from, float maxDistance) -> std::optional<float> {
        // Start a little inside the caster: rays ignore the collider they start in.
        constexpr float Lift = 0.05f;
        RaycastHit hit;
        if (Physics::Raycast(from + Vector3{0, Lift, 0}, {0, -1, 0}, maxDistance + Lift, hit)) return hit.point.y;
        if (from.y >= -0.01f) return 0.f;
        return std::nullopt;
    };
}

}  // namespace engine
