#include "game/player/ThirdPersonCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/DrawnMotion.h"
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
    f.Field("MinHeight", &ThirdPersonCamera::MinHeight);
    f.Field("CollisionRadius", &ThirdPersonCamera::CollisionRadius);
    f.Field("MaxRaisePitch", &ThirdPersonCamera::MaxRaisePitch);
    f.Field("ReturnDelay", &ThirdPersonCamera::ReturnDelay);
});

namespace {
// Level geometry only: characters, monsters and helper triggers never push the camera.
constexpr int WallLayerMask = 1 << 0;
constexpr float RaiseStep = 4.f;     // degrees between the pitches tried when walls close in
constexpr int RaiseRefinements = 4;  // halvings of the last step, so the rise is smooth
}  // namespace

void ThirdPersonCamera::AddLook(engine::Vector2 delta) {
    Yaw += delta.x;
    Pitch = std::clamp(Pitch - delta.y, MinPitch, MaxPitch);
}

void ThirdPersonCamera::Start() {
    // Templates keep the camera under the character; it follows on its own, not through the parent.
    if (trans->Parent()) trans->SetParent(nullptr, true);
}

engine::Vector3 ThirdPersonCamera::Focus() const {
    engine::Transform* target = Target.Get();
    // Where the character is drawn: in the window it glides between fixed steps.
    return target ? engine::DrawnMotion::DrawnPosition(target) + TargetOffset : trans->Position();
}

engine::Vector3 ThirdPersonCamera::Back(float pitch) const {
    return -(engine::Quat::Euler(engine::Vector3(pitch, Yaw, 0.f)) * engine::Vec::Forward);
}

bool ThirdPersonCamera::WallsCount() { return !engine::Application::IsHeadless() || _viewReaders > 0; }

float ThirdPersonCamera::Room(const engine::Vector3& focus, float pitch, float limit) const {
    if (!_wallsCount) return limit;
    const engine::Vector3 back = Back(pitch);
    float room = limit;
    engine::RaycastHit hit;
    if (engine::Physics::SphereCast(focus, CollisionRadius, back, limit, hit, WallLayerMask))
        room = std::min(room, hit.distance);
    // The sweep cannot see what its sphere starts against; the centre line always can.
    if (engine::Physics::Raycast(focus, back, limit + CollisionRadius, hit, WallLayerMask, false))
        room = std::min(room, hit.distance - CollisionRadius);
    return std::max(room, 0.f);
}

float ThirdPersonCamera::PitchWithRoom(const engine::Vector3& focus, float from, float limit) const {
    const float needed = std::min(MinDistance, limit);
    if (from >= MaxRaisePitch || Room(focus, from, limit) >= needed) return from;
    float low = from;
    for (float p = std::min(from + RaiseStep, MaxRaisePitch);; p = std::min(p + RaiseStep, MaxRaisePitch)) {
        if (Room(focus, p, limit) >= needed) {
            float high = p;
            for (int i = 0; i < RaiseRefinements; ++i) {
                const float mid = 0.5f * (low + high);
                if (Room(focus, mid, limit) >= needed) high = mid;
                else low = mid;
            }
            return high;
        }
        if (p >= MaxRaisePitch) return MaxRaisePitch;
        low = p;
    }
}

float ThirdPersonCamera::PitchForHeight(float distance) const {
    if (distance <= 0.f) return MinPitch;
    const float s = std::clamp((MinHeight - TargetOffset.y) / distance, -1.f, 1.f);
    return std::asin(s) * 180.f / 3.14159265f;
}

void ThirdPersonCamera::LateUpdate() {
    if (!Target.Get()) {
        if (_hasFollowed) engine::World::Get().Destroy(gameObject());  // the character is gone
        return;
    }
    _wallsCount = WallsCount();
    const engine::Vector3 focus = Focus();
    const float want = std::max(Distance, MinDistance);
    const float dt = engine::Time::DeltaTime();
    const float ease = FollowSharpness > 0.f ? 1.f - std::exp(-FollowSharpness * dt) : 1.f;

    // How far the camera must rise for room behind the character: at once when walls close
    // in, eased once they have stayed open for a moment.
    const float base = std::max(Pitch, PitchForHeight(want));
    const float raise = PitchWithRoom(focus, base, want) - Pitch;
    _raiseOpenTime = raise < _raise - 0.01f ? _raiseOpenTime + dt : 0.f;
    if (!_hasFollowed || raise >= _raise) _raise = raise;
    else if (_raiseOpenTime >= ReturnDelay) _raise += (raise - _raise) * ease;
    float pitch = Pitch + _raise;
    float room = Room(focus, pitch, want);
    if (room < std::min(MinDistance, want)) {
        // Easing down went into a wall: rise again from here.
        pitch = PitchWithRoom(focus, pitch, want);
        _raise = pitch - Pitch;
        room = Room(focus, pitch, want);
    }

    const float wanted = std::min(want, room);
    _distanceOpenTime = wanted > _distance + 0.01f ? _distanceOpenTime + dt : 0.f;
    if (!_hasFollowed || wanted <= _distance) _distance = wanted;
    else if (_distanceOpenTime >= ReturnDelay) _distance += (wanted - _distance) * ease;
    // Even boxed in on every side, the camera stays out of the character.
    _distance = std::max(_distance, MinDistance);
    _hasFollowed = true;

    trans->SetPosition(focus + Back(pitch) * _distance);
    trans->LookAt(focus);
}
