#pragma once
#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/RectTransform.h"

// Dips its widget for a moment on every tap (for widgets that only hear clicks).
class Jq_ButtonNoEvents : public engine::MonoBehaviour, public engine::IPointerHandler {
public:
    static constexpr float ReleaseDelay = 0.1f;  // seconds the widget stays pressed after a tap

    engine::Vector3 Scale{0.9f, 0.9f, 0.9f};  // local scale while pressed

    void Awake() override;
    void OnDisable() override;
    void OnPointerClick(const engine::PointerEventData& event) override;

private:
    void Apply(const engine::Vector3& scale);
    engine::Routine Release();

    engine::Vector3 _currentScale{1, 1, 1};
    engine::Ref<engine::RectTransform> _rectTransform;
};
