#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/GamepadButton.h"
#include "engine/input/KeyCode.h"
#include "game/GameEnum.h"
#include "game/player/PlayerInput.h"

namespace engine {
class Transform;
}  // namespace engine

// Player input from engine::Input in one of the three ControllerType modes.
class DevicePlayerInput : public PlayerInput {
public:
    explicit DevicePlayerInput(GameEnum::ControllerType mode = GameEnum::ControllerType::Keyboard) : _mode(mode) {}
    GameEnum::ControllerType Mode() const { return _mode; }
    void SetMode(GameEnum::ControllerType mode) { _mode = mode; }
    void SetLookFactors(float pitch, float yaw) {
        _pitch = pitch;
        _yaw = yaw;
    }
    engine::Vector3 MoveDirection(const engine::Transform* camera, const engine::Transform* body) const override;
    engine::Vector2 Look() const override;
    bool IsMoving() const override;
    bool GetButton(const std::string& name) const override;
    bool GetButtonDown(const std::string& name) const override;
    // A tap on the on-screen jump button (Mobile mode only): Jump is down until the frame ends.
    void PressOnScreenJump() { _onScreenJump = true; }
    void EndFrame() override { _onScreenJump = false; }
    static engine::KeyCode KeyFor(const std::string& name);
    // The mouse's part of the look in keyboard mode: motion of the captured pointer only, by the
    // player's sensitivity and invert-Y settings.
    static engine::Vector2 MouseLook();
    static std::optional<engine::GamepadButton> GamepadButtonFor(const std::string& name);

private:
    bool OnScreenJumpDown(const std::string& name) const;
    GameEnum::ControllerType _mode;
    float _pitch = 1.f;
    float _yaw = 1.f;
    bool _onScreenJump = false;
};
