#include "game/player/ThirdPersonCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(ThirdPersonCamera, [](auto& f) {
    f.Field("Target", &ThirdPersonCamera::Target);
    f.Field("TargetOffset", &ThirdPersonCamera::TargetOffset);
    f.Field("Distance", &ThirdPersonCamera::Distance);
    f.Field("Yaw", &ThirdPersonCamera::Yaw);
    f.Field("Pitch", &ThirdPersonCamera::Pitch);
    f.Field("MinPitch", &ThirdPersonCamera::MinPitch);
    f.Field("MaxPitch", &ThirdPersonCamera::MaxPitch);
    f.Field("FollowSharpness", &ThirdPersonCamera::FollowSharpness);
    f.Field("MinDistance", &ThirdPersonCamera::MinDistance);
    f.Field("CollisionRadius", &ThirdPersonCamera::CollisionRadius);
});

namespace {
// Level geometry only: characters, monsters and helper triggers never push the camera.
constexpr int WallLayerMask = 1 << 0;
}  // namespace

void ThirdPersonCamera::AddLook(engine::Vector2 delta) {
    Yaw += delta.x;
    Pitch = std::clamp(Pitch - delta.y, MinPitch, MaxPitch);
}

void ThirdPersonCamera::Start() {
    // Templates keep the camera under the character; it follows on its own, not through the parent.
    if (trans->Parent()) trans->SetParent(nullptr, true);
}

void ThirdPersonCamera::LateUpdate() {
    engine::Transform* target = Target.Get();
    if (!target) {
        if (_hasFollowed) engine::World::Get().Destroy(gameObject());  // the character is gone
        return;
    }
    const engine::Vector3 focus = target->Position() + TargetOffset;
    const engine::Quaternion orbit = engine::Quat::Euler(engine::Vector3(Pitch, Yaw, 0.f));
    const engine::Vector3 wanted = focus - orbit * engine::Vec::Forward * Distance;
    engine::Vector3 position = wanted;
    if (FollowSharpness > 0.f && _hasFollowed) {
        const float t = 1.f - std::exp(-FollowSharpness * engine::Time::DeltaTime());
        position = trans->Position() + (wanted - trans->Position()) * t;
    }
    _hasFollowed = true;
    trans->SetPosition(KeepInFront(focus, position));
    trans->LookAt(focus);
}

engine::Vector3 ThirdPersonCamera::KeepInFront(const engine::Vector3& focus, const engine::Vector3& position) const {
    const engine::Vector3 offset = position - focus;
    const float length = engine::Vec::Magnitude(offset);
    if (length < 1e-4f) return position;
    const engine::Vector3 back = offset / length;
    // Five rays, the centre and the near plane's edges, so that no corner of the view clips a wall.
    const engine::Quaternion view = engine::Quat::LookRotation(-back, engine::Vec::Up);
    const engine::Vector3 right = view * engine::Vec::Right * CollisionRadius;
    const engine::Vector3 up = view * engine::Vec::Up * CollisionRadius;
    const engine::Vector3 probes[] = {{0, 0, 0}, right, -right, up, -up};
    float allowed = length;
    for (const engine::Vector3& p : probes) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(focus + p, back, length + CollisionRadius, hit, WallLayerMask, false))
            allowed = std::min(allowed, hit.distance - CollisionRadius);
    }
    return focus + back * std::clamp(allowed, std::min(MinDistance, length), length);
}

