#pragma once

#include "engine/core/Ref.h"
#include "framework/MonoBase.h"
#include "game/GameEnum.h"

namespace engine {
class Animator;
}  // namespace engine

// Animation requests of the player character by AnimationType name.
class P_Animation : public MonoBase {
public:
    engine::Ref<engine::Animator> Animator;
    GameEnum::AnimationType Type = GameEnum::AnimationType::Idle;  // template setting, not read

    void PlayAnimation(GameEnum::AnimationType type);
    void PlayTrigger(GameEnum::AnimationType type);
};
