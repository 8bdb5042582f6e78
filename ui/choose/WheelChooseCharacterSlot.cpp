#include "ui/choose/WheelChooseCharacterSlot.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/SoundUtils.h"

REGISTER_COMPONENT(WheelChooseCharacterSlot, [](auto& f) {
    f.Field("Type", &WheelChooseCharacterSlot::Type);
    f.Field("CharacterAnimator", &WheelChooseCharacterSlot::CharacterAnimator);
    f.Field("CameraCharacter", &WheelChooseCharacterSlot::CameraCharacter);
});

engine::Transform* WheelChooseCharacterSlot::GetTransformCharacter() const {
    // The figure carries the animator; a slot without one is its own figure.
    if (engine::Animator* animator = CharacterAnimator.Get()) return animator->transform();
    return transform();
}

void WheelChooseCharacterSlot::Config(float angle) {
    _angle = angle;
    transform()->SetLocalEulerAngles({0.f, angle, 0.f});
}

void WheelChooseCharacterSlot::Choose() {
    if (CameraCharacter) CameraCharacter->SetActive(true);
    if (CharacterAnimator) CharacterAnimator->Play("Happy");
    SoundUtils::ChooseCharacter(Type);
}
