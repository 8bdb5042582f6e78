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
    engine::Ref<engine::Transform> Wheel;                      // the turning part
    engine::AnimationCurve Curve;                              // easing of the spin
    std::vector<engine::Ref<WheelChooseCharacterSlot>> Slots;  // at most 8
    std::vector<engine::Ref<engine::GameObject>> HideUiList;   // hidden once the player character exists

    void Start() override;
    // Moves the wheel to `t` and turns it (from `t`'s heading) so that its shots see every figure.
    void SetPosition(engine::Transform* t);
    // Figure views of the tap-to-play and spin cameras that a wall or furniture blocks now.
    int HiddenFigures() const;
    void StartSpin();
    void Spin();

private:
    static constexpr int WallLayerMask = 1 << 0;  // level geometry; characters walk out of the way
    static constexpr int ShotRises = 3;           // the template's shots, then higher and closer twice
    static constexpr float RiseStep = 2.f;        // metres up per rise
    static constexpr float CloseStep = 0.3f;      // share of the distance taken off per rise
    static constexpr float ShotAimHeight = 0.8f;  // where the raised shots look: the figures' chests
    struct ShotPlace {
        engine::Vector3 Position;
        engine::Quaternion Rotation;
    };
    void AimShots(float preferredYaw);
    std::vector<ShotPlace> _shotPlaces;  // the template's places of the tap-to-play and spin cameras
    void OnSpinComplete();
    engine::Routine NameRoutine();
    engine::Routine LoadRoutine();

    std::vector<int> _angles{90, 270, 0, 225, 45, 135, 315, 180};  // slot angles in slot order
    int _angleIndex = 0;
    std::vector<engine::Ref<WheelChooseCharacterSlot>> _wheelBaseList;
    engine::Ref<WheelChooseCharacterSlot> _wheelBase;  // the slot the wheel stops on
};
