/*
 * Drives one figure of the wheel: Config sets its angle, which the wheel later reads back as the
 * place to stop, and Choose presents it when the spin ends. Choose aims the close-up camera before
 * switching it on, then plays the figure's animation and sound.
 */
#include "ui/choose/WheelChooseCharacterSlot.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "framework/SoundUtils.h"
#include "game/player/ClearShot.h"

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

void WheelChooseCharacterSlot::AimCloseUp() {
    engine::GameObject* camera = CameraCharacter.Get();
    if (!camera) return;
    engine::Transform* t = camera->transform();
    // The template pose is saved on the first call and restored on each one, so a detour found at
    // one stopping place doesn't carry over to the next.
    if (!_closeUpLocal) {
        _closeUpLocal = t->LocalPosition();
        _closeUpRotation = t->LocalRotation();
    }
    t->SetLocalPosition(*_closeUpLocal);
    t->SetLocalRotation(_closeUpRotation);
    const engine::Transform* figure = GetTransformCharacter();
    // Where the spin stops decides what stands between the close-up and the figure.
    const engine::Vector3 wanted = t->Position();
    std::optional<engine::Vector3> place = ClearShot::Find(figure, wanted);
    // With no place found, or one within 0.001 of the wanted spot, the camera keeps the template's
    // position and rotation.
    if (place && engine::Vec::Distance(*place, wanted) > 1e-3f) {
        t->SetPosition(*place);
        t->SetRotation(ClearShot::LookAtSubject(figure, *place));
    }
}

void WheelChooseCharacterSlot::Choose() {
    AimCloseUp();
    if (CameraCharacter) CameraCharacter->SetActive(true);
    if (CharacterAnimator) CharacterAnimator->Play("Happy");
    SoundUtils::ChooseCharacter(Type);
}
