#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/MonoBase.h"

namespace engine {
class Collider;
}  // namespace engine

// A closet with two door leaves that a character can hide in.
class Closet : public MonoBase {
public:
    engine::Ref<engine::Transform> DoorLeft;
    engine::Ref<engine::Transform> DoorRight;
    engine::Ref<engine::Transform> InPoint;   // where a character stands inside
    engine::Ref<engine::Transform> OutPoint;  // where a leaving character is put

    bool IsExistTargetInCloset() const { return static_cast<bool>(_targetInCloset); }
    void ClearTarget() { _targetInCloset.Reset(); }
    void Inside(engine::GameObject* target);
    void Outside(engine::GameObject* target);
    void OpenCloset();
    void TargetBabyBotOut();
    void OnTriggerEnter(engine::Collider* other) override;

private:
    void OpenDoors();
    void CloseDoors();
    void MoveTarget(engine::GameObject* target, engine::Transform* point, std::function<void()> onArrived);
    engine::Routine CloseClosetRoutine();

    engine::Ref<engine::GameObject> _targetInCloset;
};
