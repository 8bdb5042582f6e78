/*
 * Turns device state into movement, look and button answers according to the ControllerType mode.
 * Movement reads the left stick in Mobile mode and two axes in the others; looking reads mouse and
 * gamepad in Keyboard mode and the right stick otherwise. Button names go through two fixed
 * tables, one for keys and one for the gamepad, whatever the mode. An on-screen jump tap lasts
 * until EndFrame(), so buttons must be read before that call.
 */
#include "game/player/DevicePlayerInput.h"

#include "engine/core/Transform.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "game/player/MouseSettings.h"

namespace {
constexpr float MouseLookScale = 3.f;  // degrees per unit of the "Mouse X/Y" axes

engine::Vector3 GroundDirection(engine::Vector3 v) {
    v.y = 0.f;
    return engine::Vec::Normalized(v);
}
}  // namespace

engine::Vector3 DevicePlayerInput::MoveDirection(const engine::Transform* camera, const engine::Transform* /*body*/) const {
    engine::Vector2 axes;
    if (_mode == GameEnum::ControllerType::Mobile) {
        axes = engine::Input::GetStick(engine::Stick::Left);
    } else {
        axes = {engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical")};
    }
    engine::Vector3 forward = engine::Vec::Forward;
    engine::Vector3 right = engine::Vec::Right;
    // Without a camera, or with one looking straight up or down, the world axes above stay in use.
    if (camera) {
        engine::Vector3 f = GroundDirection(camera->Forward());
        if (engine::Vec::Magnitude(f) > 0.f) {
            forward = f;
            // Forward turned a quarter turn about the vertical: (0, 0, 1) gives (1, 0, 0), and (1,
            // 0, 0) gives (0, 0, -1).
            right = engine::Vector3(forward.z, 0.f, -forward.x);
        }
    }
    engine::Vector3 direction = right * axes.x + forward * axes.y;
    const float length = engine::Vec::Magnitude(direction);
    // Caps diagonals but keeps a partial tilt: axes (1, 1) have length 1.41 and are cut to 1,
    // while (0.5, 0) stays 0.5.
    if (length > 1.f) direction /= length;
    return direction;
}

engine::Vector2 DevicePlayerInput::MouseLook() {
    // Only a pointer the game holds turns the view: a free one is on its way to a button.
    if (!engine::Cursor::IsCaptured()) return {0.f, 0.f};
    // Sensitivity works as a percentage: 100 gives 3 degrees per axis unit, 50 gives 1.5.
    const float scale = MouseLookScale * static_cast<float>(MouseSettings::Sensitivity()) / 100.f;
    engine::Vector2 look(engine::Input::GetAxis("Mouse X"), engine::Input::GetAxis("Mouse Y"));
    if (MouseSettings::InvertY()) look.y = -look.y;
    return look * scale;
}

engine::Vector2 DevicePlayerInput::Look() const {
    if (_mode == GameEnum::ControllerType::Keyboard) {
        // A controller's right stick looks too; the on-screen one belongs to the other modes.
        const engine::Vector2 pad = engine::Input::GetGamepadStick(engine::Stick::Right);
        return MouseLook() + engine::Vector2(pad.x * _pitch, pad.y * _yaw);
    }
    const engine::Vector2 stick = engine::Input::GetStick(engine::Stick::Right);
    return {stick.x * _pitch, stick.y * _yaw};
}

bool DevicePlayerInput::IsMoving() const {
    engine::Vector2 axes;
    if (_mode == GameEnum::ControllerType::Mobile) {
        axes = engine::Input::GetStick(engine::Stick::Left);
    } else {
        axes = {engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical")};
    }
    // Compares the squared length, so 1e-10 means a tilt of 0.00001.
    return axes.x * axes.x + axes.y * axes.y >= 1e-10f;
}

// Serves both GetButton() and GetButtonDown(), so a tap counts as held and as just pressed until
// the frame ends.
bool DevicePlayerInput::OnScreenJumpDown(const std::string& name) const {
    return _onScreenJump && _mode == GameEnum::ControllerType::Mobile && name == ButtonJump;
}

bool DevicePlayerInput::GetButton(const std::string& name) const {
    if (OnScreenJumpDown(name)) return true;
    const engine::KeyCode key = KeyFor(name);
    const std::optional<engine::GamepadButton> pad = GamepadButtonFor(name);
    // A name without a binding reads as not pressed, and the empty optional is not dereferenced.
    return (key != engine::KeyCode::None && engine::Input::GetKey(key)) || (pad && engine::Input::GetGamepadButton(*pad));
}

bool DevicePlayerInput::GetButtonDown(const std::string& name) const {
    if (OnScreenJumpDown(name)) return true;
    const engine::KeyCode key = KeyFor(name);
    const std::optional<engine::GamepadButton> pad = GamepadButtonFor(name);
    return (key != engine::KeyCode::None && engine::Input::GetKeyDown(key)) ||
           (pad && engine::Input::GetGamepadButtonDown(*pad));
}

engine::KeyCode DevicePlayerInput::KeyFor(const std::string& name) {
    if (name == ButtonJump) return engine::KeyCode::Space;
    if (name == ButtonCardBoard) return engine::KeyCode::F;
    if (name == ButtonMagnet) return engine::KeyCode::V;
    if (name == ButtonSpeed) return engine::KeyCode::B;
    if (name == ButtonGPS) return engine::KeyCode::N;
    if (name == ButtonInvisible) return engine::KeyCode::M;
    // The pointer is held for looking during a match, so the closet needs a key of its own.
    if (name == ButtonCloset) return engine::KeyCode::E;
    // Names must match exactly, case included; GetButton() and GetButtonDown() test for None
    // before asking for the key.
    return engine::KeyCode::None;
}

std::optional<engine::GamepadButton> DevicePlayerInput::GamepadButtonFor(const std::string& name) {
    // Face buttons for the actions, the d-pad for the four boosters (in the keyboard's V B N M order).
    if (name == ButtonJump) return engine::GamepadButton::South;
    if (name == ButtonCardBoard) return engine::GamepadButton::West;
    if (name == ButtonMagnet) return engine::GamepadButton::DPadUp;
    if (name == ButtonSpeed) return engine::GamepadButton::DPadRight;
    if (name == ButtonGPS) return engine::GamepadButton::DPadDown;
    if (name == ButtonInvisible) return engine::GamepadButton::DPadLeft;
    if (name == ButtonCloset) return engine::GamepadButton::North;
    return std::nullopt;
}
