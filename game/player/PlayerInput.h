#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}  // namespace engine

// Where the player character takes its movement, look and button presses from each frame.
class PlayerInput {
public:
    static constexpr const char* ButtonJump = "Jump";
    static constexpr const char* ButtonCardBoard = "CardBoard";
    static constexpr const char* ButtonCloset = "Closet";
    static constexpr const char* ButtonMagnet = "Magnet";
    static constexpr const char* ButtonSpeed = "Speed";
    static constexpr const char* ButtonGPS = "GPS";
    static constexpr const char* ButtonInvisible = "Invisible";

    virtual ~PlayerInput() = default;
    // World direction to walk on the ground plane, length at most 1, relative to `camera`.
    virtual engine::Vector3 MoveDirection(const engine::Transform* camera, const engine::Transform* body) const = 0;
    // Look input this frame (x yaw, y pitch), already scaled by the look factors.
    virtual engine::Vector2 Look() const = 0;
    // The move input is off centre (reported through MovingCallback in Mobile mode).
    virtual bool IsMoving() const = 0;
    virtual bool GetButton(const std::string& name) const = 0;
    virtual bool GetButtonDown(const std::string& name) const = 0;
    // Once per frame after the character has read it; drops one-frame presses.
    virtual void EndFrame() {}
};
