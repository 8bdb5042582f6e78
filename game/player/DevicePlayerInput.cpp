#include "game/player/DevicePlayerInput.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"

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
    if (camera) {
        engine::Vector3 f = GroundDirection(camera->Forward());
        if (engine::Vec::Magnitude(f) > 0.f) {
            forward = f;
            right = engine::Vector3(forward.z, 0.f, -forward.x);
        }
    }
    engine::Vector3 direction = right * axes.x + forward * axes.y;
    const float length = engine::Vec::Magnitude(direction);
    if (length > 1.f) direction /= length;
    return direction;
}

engine::Vector2 DevicePlayerInput::Look() const {
    if (_mode == GameEnum::ControllerType::Keyboard) {
        return engine::Vector2(engine::Input::GetAxis("Mouse X"), engine::Input::GetAxis("Mouse Y")) * MouseLookScale;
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
    return axes.x * axes.x + axes.y * axes.y >= 1e-10f;
}

bool DevicePlayerInput::GetButton(const std::string& name) const {
    const engine::KeyCode key = KeyFor(name);
    return key != engine::KeyCode::None && engine::Input::GetKey(key);
}

bool DevicePlayerInput::GetButtonDown(const std::string& name) const {
    const engine::KeyCode key = KeyFor(name);
    return key != engine::KeyCode::None && engine::Input::GetKeyDown(key);
}

engine::KeyCode DevicePlayerInput::KeyFor(const std::string& name) {
    if (name == ButtonJump) return engine::KeyCode::Space;
    if (name == ButtonCardBoard) return engine::KeyCode::F;
    if (name == ButtonMagnet) return engine::KeyCode::V;
    if (name == ButtonSpeed) return engine::KeyCode::B;
    if (name == ButtonGPS) return engine::KeyCode::N;
    if (name == ButtonInvisible) return engine::KeyCode::M;
    return engine::KeyCode::None;  // the closet has no key
}
