#pragma once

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

private:
    float _angle = 0.f;
};
