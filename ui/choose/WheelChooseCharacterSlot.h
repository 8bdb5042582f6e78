#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/MonoBase.h"
#include "game/GameEnum.h"

namespace engine {
class Animator;
}  // namespace engine

// One display figure on the character wheel.
class WheelChooseCharacterSlot : public MonoBase {
public:
    GameEnum::CharacterType Type = GameEnum::CharacterType::Baby;
    engine::Ref<engine::Animator> CharacterAnimator;
    engine::Ref<engine::GameObject> CameraCharacter;  // close-up camera of the figure

    float Angle() const { return _angle; }
    engine::Transform* GetTransformCharacter() const;
    void Config(float angle);
    void Choose();
    // Puts the close-up camera where it sees the figure with nothing in front (from the
    // template's place, swinging round the figure when something is in the way).
    void AimCloseUp();

private:
    float _angle = 0.f;
    std::optional<engine::Vector3> _closeUpLocal;  // the template's place of the close-up
    engine::Quaternion _closeUpRotation{1.f, 0.f, 0.f, 0.f};
};
