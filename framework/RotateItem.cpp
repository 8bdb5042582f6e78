/*
 * Spins an object from a routine started in OnEnable, using the transform and angles that Start
 * reads; Play and Stop steer it through a flag.
 */
#include "framework/RotateItem.h"

#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(RotateItem, [](auto& f) {
    f.Field("axis", &RotateItem::axis);
    f.Field("speed", &RotateItem::speed);
});

void RotateItem::OnEnable() {
    _isPlay = true;
    StartCoroutine("SpinRoutine", SpinRoutine());
}

void RotateItem::Start() {
    _isPlay = true;
    trans = transform();
    rotation = trans->LocalEulerAngles();
}

void RotateItem::Play() { _isPlay = true; }

void RotateItem::Stop() { _isPlay = false; }

void RotateItem::Play(const engine::Quaternion& angle) {
    if (!trans) trans = transform();
    trans->SetLocalRotation(angle);
    rotation = trans->LocalEulerAngles();
    _isPlay = true;
}

engine::Routine RotateItem::SpinRoutine() {
    // Start runs after OnEnable, so wait a frame for it to fill trans and rotation.
    co_await engine::NextFrame{};
    for (;;) {
        if (_isPlay && trans) {
            // The enum value is the component index; at 60 steps a second a speed of 2 turns 120
            // degrees.
            rotation[static_cast<int>(axis)] -= speed;
            trans->SetLocalEulerAngles(rotation);
        }
        co_await engine::WaitForSeconds{StepSeconds};
    }
}
