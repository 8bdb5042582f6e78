#pragma once

#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/SingletonGame.h"

class WheelChooseCharacterSlot;

// The staged character wheel: spins and stops on the character the player will play, then creates it.
class WheelChooseCharacter : public SingletonGame<WheelChooseCharacter> {
public:
    engine::Ref<engine::GameObject> CameraWheelChoose;
    engine::Ref<engine::GameObject> CameraTapToPlay;
    engine::Ref<engine::Transform> Wheel;  // the turning part
    engine::AnimationCurve Curve;  // easing of the spin
    std::vector<engine::Ref<WheelChooseCharacterSlot>> Slots;  // at most 8
    std::vector<engine::Ref<engine::GameObject>> HideUiList;  // hidden once the player character exists

    void Start() override;
    void SetPosition(engine::Transform* t);
    void StartSpin();
    void Spin();

private:
    void OnSpinComplete();
    engine::Routine NameRoutine();
    engine::Routine LoadRoutine();

    std::vector<int> _angles{90, 270, 0, 225, 45, 135, 315, 180};  // slot angles in slot order
    int _angleIndex = 0;
    std::vector<engine::Ref<WheelChooseCharacterSlot>> _wheelBaseList;
    engine::Ref<WheelChooseCharacterSlot> _wheelBase;  // the slot the wheel stops on
};
