/*
 * Lets code stand in for stick and buttons: a script sets a target point or a fixed direction, and
 * the character reads it through the PlayerInput calls. _hasPoint picks between the two kinds of
 * movement, so setting one replaces the other. Presses wait in a list until EndFrame stamps them,
 * so it has to run each frame after the character has read its input.
 */
#include "game/player/ScriptedPlayerInput.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

engine::Vector3 Flat(const engine::Vector3& v) { return {v.x, 0.f, v.z}; }

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

void ScriptedPlayerInput::MoveTowards(const engine::Vector3& point, float stopDistance) {
    _hasPoint = true;
    _point = point;
    // A negative distance could never be reached, so HasArrived would stay false.
    _stopDistance = std::max(0.f, stopDistance);
    _direction = engine::Vector3(0.f);
}

void ScriptedPlayerInput::SetMoveDirection(const engine::Vector3& worldDirection) {
    _hasPoint = false;
    // Height is dropped before measuring: (3, 5, 4) flattens to length 5 and becomes (0.6, 0,
    // 0.8), while (0.3, 0, 0.4) is kept as a slower walk.
    engine::Vector3 flat = Flat(worldDirection);
    float length = engine::Vec::Magnitude(flat);
    // Same bound as a stick: at most full speed.
    _direction = length > 1.f ? flat / length : flat;
}

void ScriptedPlayerInput::StopMoving() {
    _hasPoint = false;
    _direction = engine::Vector3(0.f);
}

void ScriptedPlayerInput::PressButton(const std::string& name) {
    for (Press& press : _pressed) {
        if (press.Name == name) {
            // Pressing again re-arms the existing entry, so two presses before an EndFrame count
            // as one.
            press.ConsumedFrame = -1;
            return;
        }
    }
    _pressed.push_back({name, -1});
}

bool ScriptedPlayerInput::IsDown(const std::string& name) const {
    const int frame = engine::Time::FrameCount();
    for (const Press& press : _pressed)
        if (press.Name == name && (press.ConsumedFrame < 0 || press.ConsumedFrame == frame)) return true;
    return false;
}

void ScriptedPlayerInput::HoldButton(const std::string& name, bool held) {
    auto it = std::find(_held.begin(), _held.end(), name);
    if (held && it == _held.end()) _held.push_back(name);
    if (!held && it != _held.end()) _held.erase(it);
}

bool ScriptedPlayerInput::HasArrived(const engine::Transform* body) const {
    if (!_hasPoint) return true;
    if (!body) return false;
    // Only ground distance counts, so a point straight above or below the body is already reached.
    return engine::Vec::Magnitude(Flat(_point - body->Position())) <= _stopDistance;
}

engine::Vector3 ScriptedPlayerInput::MoveDirection(const engine::Transform* /*camera*/, const engine::Transform* body) const {
    // Scripted moves are in world space already; the camera does not turn them.
    if (!_hasPoint) return _direction;
    if (!body || HasArrived(body)) return engine::Vector3(0.f);
    return engine::Vec::Normalized(Flat(_point - body->Position()));
}

engine::Vector2 ScriptedPlayerInput::Look() const { return _look; }

bool ScriptedPlayerInput::IsMoving() const {
    // Stays true after arrival, when MoveDirection is already zero, until StopMoving or
    // SetMoveDirection drops the point.
    if (_hasPoint) return true;
    return engine::Vec::Magnitude(_direction) > 0.f;
}

bool ScriptedPlayerInput::GetButton(const std::string& name) const { return Contains(_held, name) || IsDown(name); }

bool ScriptedPlayerInput::GetButtonDown(const std::string& name) const { return IsDown(name); }

void ScriptedPlayerInput::EndFrame() {
    const int frame = engine::Time::FrameCount();
    // Old stamps go before new ones are set. A press stamped in frame 10 reads as down until that
    // frame ends and is erased by the EndFrame of frame 11; one made after the EndFrame of frame
    // 10 is still unstamped and is seen in frame 11.
    std::erase_if(_pressed, [frame](const Press& press) { return press.ConsumedFrame >= 0 && press.ConsumedFrame != frame; });
    for (Press& press : _pressed)
        if (press.ConsumedFrame < 0) press.ConsumedFrame = frame;
}
