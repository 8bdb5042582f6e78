#pragma once

#include "engine/core/Ref.h"
#include "framework/MonoBase.h"

namespace engine {
class Collider;
}  // namespace engine

// Standing monster whose arms pulse; kills the player on touch.
class Monster_Four : public MonoBase {
public:
    float RatioScale = 1.5f;  // target length factor of the arms
    engine::Ref<engine::Transform> ArmLeft;
    engine::Ref<engine::Transform> ArmRight;

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;
};
