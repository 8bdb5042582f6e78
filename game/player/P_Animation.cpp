/*
 * Turns AnimationType values into animator calls by using the enum's text as the state or trigger
 * name, so both spellings must match; without an animator, requests are dropped.
 */
#include "game/player/P_Animation.h"

#include "engine/animation/Animator.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(P_Animation, [](auto& f) {
    f.Field("Animator", &P_Animation::Animator);
    f.Field("Type", &P_Animation::Type);
});

void P_Animation::PlayAnimation(GameEnum::AnimationType type) {
    if (engine::Animator* anim = Animator.Get()) anim->Play(std::string(GameEnum::ToString(type)), -1);
}

void P_Animation::PlayTrigger(GameEnum::AnimationType type) {
    if (engine::Animator* anim = Animator.Get()) anim->SetTrigger(std::string(GameEnum::ToString(type)));
}
