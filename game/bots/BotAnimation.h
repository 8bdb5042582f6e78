/*
 * Declares a component that lets callers address an animator by enum value instead of by string,
 * choosing between state, trigger and bool parameter.
 */
#pragma once

#include "engine/core/Ref.h"
#include "framework/MonoBase.h"
#include "game/GameEnum.h"

namespace engine {
class Animator;
}  // namespace engine

// Animator shortcuts by AnimationType name.
class BotAnimation : public MonoBase {
public:
    engine::Ref<engine::Animator> Animator;
    GameEnum::AnimationType Type = GameEnum::AnimationType::Idle;

    void PlayAnimation(GameEnum::AnimationType type);
    void PlayTrigger(GameEnum::AnimationType type);
    void PlayBool(GameEnum::AnimationType type, bool status);
};
