/*
 * Plays animations on the Animator found on its own object, naming states and triggers by the
 * enum's text. Awake looks the animator up before Start may play the configured Type.
 */
#include "game/player/P_AnimationShow.h"

#include "engine/animation/Animator.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(P_AnimationShow, [](auto& f) {
    f.Field("IsStart", &P_AnimationShow::IsStart);
    f.Field("Type", &P_AnimationShow::Type);
});

void P_AnimationShow::Awake() {
    MonoBase::Awake();
    _anim.Reset(gameObject()->GetComponent<engine::Animator>());
}

void P_AnimationShow::Start() {
    if (IsStart) PlayAnimation(Type);
}

void P_AnimationShow::PlayAnimation(GameEnum::AnimationShowType type) {
    // If Awake found no animator, the request is dropped without an error.
    if (engine::Animator* anim = _anim.Get()) anim->Play(std::string(GameEnum::ToString(type)), -1);
}

void P_AnimationShow::PlayTrigger(GameEnum::AnimationShowType type) {
    if (engine::Animator* anim = _anim.Get()) anim->SetTrigger(std::string(GameEnum::ToString(type)));
}
