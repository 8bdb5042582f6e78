#include "framework/Jq_ButtonNoEvents.h"

#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(Jq_ButtonNoEvents, [](auto& f) { f.Field("Scale", &Jq_ButtonNoEvents::Scale); });

namespace {

// A scale of (0, 0, 0) within the engine's vector tolerance: the widget is not laid out yet.
bool IsZero(const engine::Vector3& scale) { return glm::dot(scale, scale) < 1e-10f; }

constexpr const char* ReleaseRoutine = "Release";

}  // namespace

void Jq_ButtonNoEvents::Awake() {
    _rectTransform.Reset(GetComponent<engine::RectTransform>());
    _currentScale = transform()->LocalScale();
    // A widget caught mid-animation (shrunk) must come back at full size.
    if (IsZero(_currentScale) || _currentScale.x < 1.f) _currentScale = engine::Vec::One;
}

void Jq_ButtonNoEvents::OnDisable() {
    StopCoroutine(ReleaseRoutine);
    Apply(_currentScale);
}

void Jq_ButtonNoEvents::OnPointerClick(const engine::PointerEventData&) {
    Apply(Scale);
    StopCoroutine(ReleaseRoutine);
    StartCoroutine(ReleaseRoutine, Release());
}

engine::Routine Jq_ButtonNoEvents::Release() {
    co_await engine::WaitForSeconds{ReleaseDelay};
    Apply(_currentScale);
}

void Jq_ButtonNoEvents::Apply(const engine::Vector3& scale) {
    engine::RectTransform* rect = _rectTransform.Get();
    (rect ? rect->transform() : transform())->SetLocalScale(scale);
}
