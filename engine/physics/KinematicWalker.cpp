/*
 * Turns a wanted walking velocity and a running vertical speed into one CharacterController move
 * per fixed step. The setters and Jump only store values; Step applies them, then reads the
 * collision flags and grounded state back to correct the vertical speed and report a landing.
 * FixedUpdate wraps Step so that DrawnMotion, when enabled, learns where the step began and ended.
 */
#include "engine/physics/KinematicWalker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DrawnMotion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(KinematicWalker, [](auto& f) {
    f.Field("MaxSpeed", &KinematicWalker::MaxSpeed)
        .Field("Gravity", &KinematicWalker::Gravity)
        .Field("MaxFallSpeed", &KinematicWalker::MaxFallSpeed);
});

namespace {
// Calls a copy: the callback may replace itself or destroy its owner.
void Notify(const std::function<void()>& callback) {
    if (!callback) return;
    auto copy = callback;
    copy();
}

// Metres a step may go beyond what walking and falling explain (a stair's rise) and still be
// drawn as a glide; anything farther was put there and is drawn at once.
constexpr float GlideSlack = 0.5f;
}  // namespace

void KinematicWalker::SetDesiredVelocity(const Vector3& velocity) {
    _desired = Vector3(velocity.x, 0, velocity.z);
    // One NaN or infinite component drops the whole request, so it cannot reach the controller's
    // position.
    if (!std::isfinite(_desired.x) || !std::isfinite(_desired.z)) _desired = Vector3(0);
}

Vector3 KinematicWalker::DesiredVelocity() const {
    float speed = glm::length(_desired);
    float max = std::max(MaxSpeed, 0.f);
    // Scaling the vector keeps its direction: (6, 0, 8) with MaxSpeed 5 has length 10 and becomes
    // (3, 0, 4). A zero speed never reaches the division.
    return speed > max ? _desired * (max / speed) : _desired;
}

void KinematicWalker::SetVelocity(const Vector3& velocity) {
    SetDesiredVelocity(velocity);
    if (std::isfinite(velocity.y)) _verticalSpeed = velocity.y;
}

Vector3 KinematicWalker::Velocity() const {
    CharacterController* cc = Controller();
    return cc ? cc->Velocity() : Vector3(0);
}

bool KinematicWalker::IsGrounded() const {
    CharacterController* cc = Controller();
    // A jump not yet stepped already counts as off the ground, so a second Jump before the next
    // step returns false.
    return !_jumpPending && cc && cc->IsGrounded();
}

bool KinematicWalker::Jump(float speed) {
    // The negated comparison turns away NaN as well as zero and negative speeds.
    if (!(speed > 0.f) || !IsGrounded()) return false;
    _verticalSpeed = speed;
    _jumpPending = true;
    Notify(OnJumped);
    return true;
}

CharacterController* KinematicWalker::Controller() const {
    if (!_controller) _controller = GetComponent<CharacterController>();
    return _controller.Get();
}

void KinematicWalker::Start() {
    // After every Awake, so a controller listed later in a template is found rather than doubled.
    if (!Controller()) _controller = gameObject()->AddComponent<CharacterController>();
}

void KinematicWalker::FixedUpdate() {
    if (!DrawnMotion::Enabled()) {
        Step();
        return;
    }
    Transform* root = transform();
    const Vector3 from = root->Position();
    // Read before Step, which zeroes the speed on landing although the fall was still travelled.
    const float fallBefore = std::abs(_verticalSpeed);
    Step();
    const Vector3 to = root->Position();
    const float dt = Time::DeltaTime();
    // With MaxSpeed 5, a fall of 10 and a step of 0.02 the reach is 15 * 0.02 + 0.5 = 0.8.
    const float reach = (std::max(MaxSpeed, 0.f) + std::max(fallBefore, std::abs(_verticalSpeed))) * dt + GlideSlack;
    const float moved = glm::distance(from, to);
    DrawnMotion::Stepped(root, moved <= reach ? from : to, to);
}

void KinematicWalker::Step() {
    CharacterController* cc = Controller();
    float dt = Time::DeltaTime();
    if (!cc || !cc->IsActiveAndEnabled() || dt <= 0.f) return;
    if (cc->IsGrounded() && !_jumpPending && _verticalSpeed < 0.f) _verticalSpeed = 0.f;
    _jumpPending = false;
    // Only falling is capped; a fast launch upwards is not. The absolute value lets MaxFallSpeed
    // carry either sign.
    _verticalSpeed = std::max(_verticalSpeed + Gravity * dt, -std::abs(MaxFallSpeed));

    Vector3 walk = DesiredVelocity();
    CollisionFlags flags = cc->Move(Vector3(walk.x, _verticalSpeed, walk.z) * dt);
    if (HasFlag(flags, CollisionFlags::Above) && _verticalSpeed > 0.f) _verticalSpeed = 0.f;
    if (!cc->IsGrounded()) {
        _airborne = true;
        return;
    }
    if (_verticalSpeed < 0.f) _verticalSpeed = 0.f;
    if (_airborne) {
        // Cleared before the callback, which may destroy this walker; no member is touched after
        // it.
        _airborne = false;
        Notify(OnLanded);
    }
}

void KinematicWalker::OnDisable() {
    DrawnMotion::Forget(transform());
    _jumpPending = false;
    _airborne = false;
    // The wanted walking velocity is kept, so walking resumes on enabling unless Stop was called.
    _verticalSpeed = 0;
}

}  // namespace engine
