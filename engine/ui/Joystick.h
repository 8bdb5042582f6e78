#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Stick.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// An on-screen stick: a press inside its rectangle and the drag after it give a direction in
// [-1, 1] on each axis (length at most 1), measured from the rectangle's centre in radii; the
// handle follows the finger, and everything goes back to the centre on release. The value is
// also reported to Input as the Left (move) or Right (look) stick.
class Joystick final : public Component, public IPointerHandler {
public:
    engine::Stick Stick = engine::Stick::Left;
    float HandleRange = 1.f;  // how far the handle travels, in radii
    float DeadZone = 0.f;     // shorter inputs read zero
    Ref<RectTransform> Handle;

    float Horizontal() const { return _value.x; }
    float Vertical() const { return _value.y; }
    Vector2 Direction() const { return _value; }
    bool IsHeld() const { return _held; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnDisable() override;

private:
    void Follow(Vector2 screenPosition);
    void Release();
    Vector2 _value{0, 0};
    bool _held = false;
    int _pointerId = 0;
};

}  // namespace engine
