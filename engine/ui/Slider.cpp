/*
 * Maps a pointer position to a value and shows that value through the fill and the handle. Pointer
 * events go through FollowPointer to SetValue, which cleans the value, refreshes the visuals and
 * then notifies. One pointer owns the slider from press to release; events from others are ignored
 * meanwhile.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(Slider, [](auto& f) {
    f.Field("MinValue", &Slider::MinValue)
        .Field("MaxValue", &Slider::MaxValue)
        .Field("WholeNumbers", &Slider::WholeNumbers)
        .Field("Value", &Slider::Value)
        .Field("Fill", &Slider::Fill)
        .Field("Handle", &Slider::Handle)
        .Field("Interactable", &Slider::Interactable);
});

float Slider::Clean(float value) const {
    // The bounds may be given in reverse, but std::clamp needs lo <= hi.
    float lo = std::min(MinValue, MaxValue), hi = std::max(MinValue, MaxValue);
    // NaN would pass through clamp unchanged, so any non-finite value becomes the lower bound.
    if (!std::isfinite(value)) value = lo;
    value = std::clamp(value, lo, hi);
    return WholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    float cleaned = Clean(value);
    bool changed = cleaned != Value;
    Value = cleaned;
    // Refresh comes before the event, so listeners find the fill and handle already up to date.
    Refresh();
    if (changed) OnValueChanged.Invoke(Value);
}

void Slider::SetValueWithoutNotify(float value) {
    Value = Clean(value);
    Refresh();
}

float Slider::NormalizedValue() const {
    float span = MaxValue - MinValue;
    // A reversed range works too: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
    return span == 0 ? 0.f : std::clamp((Value - MinValue) / span, 0.f, 1.f);
}

// Brings a value loaded from content into range and places the visuals without raising
// OnValueChanged.
void Slider::Start() { SetValueWithoutNotify(Value); }

void Slider::OnPointerDown(const PointerEventData& e) {
    if (!Interactable || _held) return;
    _held = true;
    _pointerId = e.PointerId;
    FollowPointer(e.Position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (_held && e.PointerId == _pointerId) FollowPointer(e.Position);
}

void Slider::OnPointerUp(const PointerEventData& e) {
    if (!_held || e.PointerId != _pointerId) return;
    // A release can come in the same frame as the last move, with no drag before it.
    FollowPointer(e.Position);
    _held = false;
    OnRelease.Invoke(Value);
}

void Slider::FollowPointer(Vector2 screen) {
    RectTransform* rt = GetComponent<RectTransform>();
    Vector2 local;
    if (!rt || !rt->ScreenToLocalPoint(screen, local)) return;
    Rect r = rt->GetRect();
    if (r.Size().x <= 0) return;
    // With width 200 and centre 0, local x = -50 gives -0.25 + 0.5 = 0.25.
    float t = std::clamp((local.x - r.Center().x) / r.Size().x + 0.5f, 0.f, 1.f);
    SetValue(MinValue + t * (MaxValue - MinValue));
}

void Slider::Refresh() {
    float t = NormalizedValue();
    if (Image* fill = Fill.Get()) fill->SetFillAmount(t);
    if (RectTransform* handle = Handle.Get()) {
        RectTransform* rt = GetComponent<RectTransform>();
        float width = rt ? rt->GetRect().Size().x : 0;
        // The offset counts from the middle: t = 0.75 on width 200 puts the handle at x = 50. Its
        // y is kept.
        handle->SetAnchoredPosition({(t - 0.5f) * width, handle->AnchoredPosition.y});
    }
}

}  // namespace engine
