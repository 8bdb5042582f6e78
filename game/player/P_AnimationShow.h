/*
 * Declares a component that plays show animations on request and, if configured, one at start.
 */
#pragma once

#include "engine/core/Ref.h"
#include "framework/MonoBase.h"
#include "game/GameEnum.h"

namespace engine {
class Animator;
}  // namespace engine

// Animation requests for display figures outside the match.
class P_AnimationShow : public MonoBase {
public:
    // When true, Start plays Type; otherwise the figure waits for a call.
    bool IsStart = false;
    GameEnum::AnimationShowType Type = GameEnum::AnimationShowType::Idle;

    void Awake() override;
    void Start() override;
    void PlayAnimation(GameEnum::AnimationShowType type);
    void PlayTrigger(GameEnum::AnimationShowType type);

private:
    engine::Ref<engine::Animator> _anim;
};
