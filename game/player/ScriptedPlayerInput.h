#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/player/PlayerInput.h"

namespace engine {
class Transform;
}  // namespace engine

// Player input driven by code: walk towards a point, press buttons by name (headless runs, tests).
class ScriptedPlayerInput : public PlayerInput {
public:
    void MoveTowards(const engine::Vector3& point, float stopDistance = 0.3f);
    void SetMoveDirection(const engine::Vector3& worldDirection);
    void StopMoving();
    void PressButton(const std::string& name);
    void HoldButton(const std::string& name, bool held);
    bool HasArrived(const engine::Transform* body) const;
    bool IsMovingTowardsPoint() const { return _hasPoint; }
    const engine::Vector3& TargetPoint() const { return _point; }
    engine::Vector3 MoveDirection(const engine::Transform* camera, const engine::Transform* body) const override;
    engine::Vector2 Look() const override;
    bool IsMoving() const override;
    bool GetButton(const std::string& name) const override;
    bool GetButtonDown(const std::string& name) const override;
    void EndFrame() override;

private:
    bool _hasPoint = false;
    engine::Vector3 _point{0.f, 0.f, 0.f};
    float _stopDistance = 0.3f;
    engine::Vector3 _direction{0.f, 0.f, 0.f};  // used when no point is set
    engine::Vector2 _look{0.f, 0.f};
    struct Press {
        std::string Name;
        int ConsumedFrame = -1;  // frame of the first EndFrame after the press
    };
    bool IsDown(const std::string& name) const;

    // A press reads as down for the rest of the frame in which it is consumed, so every reader of
    // that frame sees it, whichever of them ends the frame first.
    std::vector<Press> _pressed;
    std::vector<std::string> _held;
};
