#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class CharacterController;

// Walks its object's CharacterController each fixed step: a desired walking velocity (capped at
// MaxSpeed), gravity, jumps, and notifications when the character jumps and lands.
// Adds a CharacterController at start if the object has none. In the window its object (and
// everything under it) is drawn between steps (see DrawnMotion).
class KinematicWalker : public Component {
public:
    float MaxSpeed = 5.f;
    float Gravity = -20.f;      // vertical acceleration, units per second squared
    float MaxFallSpeed = 40.f;  // fastest fall, units per second

    std::function<void()> OnJumped;
    std::function<void()> OnLanded;

    // The walking velocity wanted; only its horizontal part counts.
    void SetDesiredVelocity(const Vector3& velocity);
    // The walking velocity as it will be applied (horizontal, at most MaxSpeed).
    Vector3 DesiredVelocity() const;
    // Walking velocity from the horizontal part, and the vertical speed from y (a push or launch).
    void SetVelocity(const Vector3& velocity);
    // As moved in the last step (zero before the first).
    Vector3 Velocity() const;
    float VerticalSpeed() const { return _verticalSpeed; }
    void Stop() { _desired = Vector3(0); }

    bool IsGrounded() const;
    // Leaves the ground at `speed` upwards; false (and nothing happens) when not on the ground.
    bool Jump(float speed);

    CharacterController* Controller() const;

    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    void Step();

    mutable Ref<CharacterController> _controller;
    Vector3 _desired{0, 0, 0};
    float _verticalSpeed = 0;
    bool _jumpPending = false;
    bool _airborne = false;
};

}  // namespace engine
