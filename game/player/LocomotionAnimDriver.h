#pragma once

#include "engine/core/Ref.h"
#include "framework/MonoBase.h"

namespace engine {
class KinematicWalker;
class Animator;
}  // namespace engine

// Drives the locomotion animator parameters from the walking character; carries the attack flag.
class LocomotionAnimDriver : public MonoBase {
public:
    engine::Ref<engine::Animator> Animator;
    engine::Ref<engine::KinematicWalker> Character;
    bool UseRootMotion = false;

    bool IsAttack() const { return _isAttack; }
    void SetAttack(bool isAttack) { _isAttack = isAttack; }
    void Update() override;

private:
    bool _isAttack = false;
    bool _wasGrounded = true;
};
