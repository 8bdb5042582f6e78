/*
 * Passes an AnimationType to the animator by its text name, as a state, a trigger or a bool
 * parameter. The animator must therefore use the same names as GameEnum::ToString; without an
 * animator the calls do nothing.
 */
#include "game/bots/BotAnimation.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(BotAnimation, [](auto& f) {
    f.Field("Animator", &BotAnimation::Animator);
    f.Field("Type", &BotAnimation::Type);
});

void BotAnimation::PlayAnimation(GameEnum::AnimationType type) {
    if (engine::Animator* anim = Animator.Get()) anim->Play(std::string(GameEnum::ToString(type)));
}

void BotAnimation::PlayTrigger(GameEnum::AnimationType type) {
    if (engine::Animator* anim = Animator.Get()) anim->SetTrigger(std::string(GameEnum::ToString(type)));
}

void BotAnimation::PlayBool(GameEnum::AnimationType type, bool status) {
    if (engine::Animator* anim = Animator.Get()) anim->SetBool(std::string(GameEnum::ToString(type)), status);
}
