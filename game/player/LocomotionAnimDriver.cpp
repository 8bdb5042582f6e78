/*
 * Passes the walker's motion to the animator each frame: Update() turns the velocity into the
 * walker's own space and derives a forward amount and a turn angle from it. Nothing is sent unless
 * both references are set.
 */
#include "game/player/LocomotionAnimDriver.h"

#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include <cmath>
#include <algorithm>
#include "engine/animation/Animator.h"
#include "engine/physics/KinematicWalker.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(LocomotionAnimDriver, [](auto& f) {
    f.Field("Animator", &LocomotionAnimDriver::Animator);
    f.Field("Character", &LocomotionAnimDriver::Character);
    f.Field("UseRootMotion", &LocomotionAnimDriver::UseRootMotion);
});

void LocomotionAnimDriver::Update() {
    engine::Animator* anim = Animator.Get();
    engine::KinematicWalker* walker = Character.Get();
    if (!anim || !walker) return;
    const float dt = engine::Time::DeltaTime();
    const engine::Vector3 v = walker->transform()->InverseTransformDirection(walker->Velocity());
    float forward = 0.f;
    if (UseRootMotion) {
        forward = v.z;
    } else if (walker->MaxSpeed > 0.f) {
        // Share of top speed in any ground direction: 2 sideways with MaxSpeed 4 gives 0.5.
        forward = std::clamp(engine::Vec::Magnitude(engine::Vector3(v.x, 0.f, v.z)) / walker->MaxSpeed, 0.f, 1.f);
    }
    // Radians from straight ahead: moving right gives about 1.57. Near standstill it is 0, as the
    // direction would be noise.
    const float turn = (std::abs(v.x) + std::abs(v.z) > 1e-5f) ? std::atan2(v.x, v.z) : 0.f;
    anim->SetFloat("Forward", forward, 0.1f, dt);
    anim->SetFloat("Turn", turn, 0.1f, dt);
    anim->SetFloat("ForwardAttack", _isAttack ? forward : 0.f, 0.1f, dt);
    anim->SetFloat("TurnAttack", _isAttack ? turn : 0.f, 0.1f, dt);
    anim->SetBool("Crouch", false);
    const bool grounded = walker->IsGrounded();
    // Goes false only on the second ungrounded frame in a row, which hides a one-frame loss of
    // contact.
    anim->SetBool("OnGround", grounded || _wasGrounded);
    _wasGrounded = grounded;
    if (!grounded) anim->SetFloat("Jump", walker->VerticalSpeed(), 0.3333f, dt);
}
