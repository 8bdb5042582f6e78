#include "framework/Jq_ButtonEvents.h"

#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(Jq_ButtonEvents, [](auto& f) { f.Field("Scale", &Jq_ButtonEvents::Scale); });

namespace {

// A scale of (0, 0, 0) within the engine's vector tolerance: the widget is not laid out yet.
bool IsZero(const engine::Vector3& scale) { return glm::dot(scale, scale) < 1e-10f; }

}  // namespace

void Jq_ButtonEvents::Awake() {
    _rectTransform.Reset(GetComponent<engine::RectTransform>());
    _currentScale = transform()->LocalScale();
    if (IsZero(_currentScale)) _currentScale = engine::Vec::One;
}

void Jq_ButtonEvents::OnDisable() { Apply(_currentScale); }
void Jq_ButtonEvents::OnPointerDown(const engine::PointerEventData&) { Apply(Scale); }
void Jq_ButtonEvents::OnPointerUp(const engine::PointerEventData&) { Apply(_currentScale); }

void Jq_ButtonEvents::Apply(const engine::Vector3& scale) {
    // The scale lives on the Transform; the rect shares it.
    engine::RectTransform* rect = _rectTransform.Get();
    (rect ? rect->transform() : transform())->SetLocalScale(scale);
}
