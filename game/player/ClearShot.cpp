#include "game/player/ClearShot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace ClearShot {
namespace {

constexpr float CameraClearance = 0.4f;  // the near plane and a margin
constexpr float ViewMargin = 0.12f;      // how far the line of sight keeps from edges
constexpr float SubjectRadius = 0.6f;    // the sweep stops this short of the aimed point
constexpr float YawSteps[] = {0.f, 30.f, -30.f, 60.f, -60.f, 90.f, -90.f, 120.f, -120.f, 150.f, -150.f, 180.f};
constexpr float DistanceShares[] = {1.f, 0.75f, 0.55f, 0.4f};
constexpr float Rises[] = {0.f, 1.2f, 2.4f};  // metres over the wanted height, when nothing lower sees

bool Owns(const engine::Transform* subject, const engine::Collider* collider) {
    return collider && collider->transform()->IsChildOf(subject);
}

}  // namespace

bool Sees(const engine::Transform* subject, const engine::Vector3& camera, int layerMask) {
    for (engine::Collider* c : engine::Physics::OverlapSphere(camera, CameraClearance, layerMask))
        if (!c->IsTrigger && !Owns(subject, c)) return false;
    const engine::Vector3 feet = subject->Position();
    for (float height : {ChestHeight, HeadHeight}) {
        const engine::Vector3 aim = feet + engine::Vector3(0.f, height, 0.f);
        const float distance = engine::Vec::Distance(camera, aim);
        for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(camera, aim - camera, distance, layerMask))
            if (!Owns(subject, hit.collider)) return false;
        // A view that grazes an edge is no clear view: a thin sweep, stopping short of the subject.
        engine::RaycastHit edge;
        if (distance > SubjectRadius &&
            engine::Physics::SphereCast(camera, ViewMargin, aim - camera, distance - SubjectRadius, edge, layerMask) &&
            !Owns(subject, edge.collider))
            return false;
    }
    return true;
}

std::optional<engine::Vector3> Find(const engine::Transform* subject, const engine::Vector3& wanted, int layerMask) {
    const engine::Vector3 feet = subject->Position();
    const engine::Vector3 offset = wanted - feet;
    for (float rise : Rises)
        for (float share : DistanceShares)
            for (float yaw : YawSteps) {
                engine::Vector3 around =
                    engine::Quat::Euler(engine::Vector3(0.f, yaw, 0.f)) * engine::Vector3(offset.x, 0.f, offset.z) * share;
                around.y = offset.y + rise;
                if (Sees(subject, feet + around, layerMask)) return feet + around;
            }
    return std::nullopt;
}

engine::Quaternion LookAtSubject(const engine::Transform* subject, const engine::Vector3& camera) {
    const engine::Vector3 aim = subject->Position() + engine::Vector3(0.f, 0.5f * (ChestHeight + HeadHeight), 0.f);
    return engine::Quat::LookRotation(engine::Vec::Normalized(aim - camera), engine::Vec::Up);
}

}  // namespace ClearShot
