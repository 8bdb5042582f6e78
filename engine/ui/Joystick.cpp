/*
 * Turns one pointer's press and drag into a stick value and hands it to Input. The pointer that
 * pressed first owns the stick until Release; events from others are ignored. Follow and Release
 * each update the value, the handle and Input together, so the three agree.
 */
#include "engine/ui/Joystick.h"

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(Joystick, [](auto& f) {
    f.Field("Stick", &Joystick::Stick)
        .Field("HandleRange", &Joystick::HandleRange)
        .Field("DeadZone", &Joystick::DeadZone)
        .Field("Handle", &Joystick::Handle);
});

void Joystick::OnPointerDown(const PointerEventData& e) {
    if (_held) return;  // a second finger on the same stick is ignored
    _held = true;
    _pointerId = e.PointerId;
    Follow(e.Position);
}

void Joystick::OnDrag(const PointerEventData& e) {
    if (_held && e.PointerId == _pointerId) Follow(e.Position);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
    if (_held && e.PointerId == _pointerId) Release();
}

void Joystick::OnDisable() {
    // Input keeps no stale direction when the stick is disabled in mid-drag.
    if (_held || _value != Vector2{0, 0}) Release();
}

void Joystick::Follow(Vector2 screen) {
    RectTransform* rt = GetComponent<RectTransform>();
    Vector2 local;
    if (!rt || !rt->ScreenToLocalPoint(screen, local)) return;
    Rect r = rt->GetRect();
    Vector2 radius = r.Size() * 0.5f;
    if (radius.x <= 0 || radius.y <= 0) return;
    // Each axis has its own radius: in a 200x100 rectangle an offset of (50, 25) gives (0.5, 0.5).
    Vector2 v = (local - r.Center()) / radius;
    float len = glm::length(v);
    if (len > 1.f) v /= len;
    // Values past the dead zone are not rescaled: with 0.2, a length of 0.19 reads 0 and 0.21
    // stays 0.21.
    if (len < DeadZone) v = {0, 0};
    _value = v;
    if (RectTransform* handle = Handle.Get()) handle->SetAnchoredPosition(v * radius * HandleRange);
    Input::SetOnScreenStick(Stick, _value);
}

void Joystick::Release() {
    _held = false;
    _value = {0, 0};
    if (RectTransform* handle = Handle.Get()) handle->SetAnchoredPosition({0, 0});
    Input::SetOnScreenStick(Stick, _value);
}

}  // namespace engine
