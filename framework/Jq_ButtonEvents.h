#pragma once
#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/RectTransform.h"

// Shrinks its widget while a pointer holds it down; the widget's own click handler does the work.
class Jq_ButtonEvents : public engine::MonoBehaviour, public engine::IPointerHandler {
public:
    engine::Vector3 Scale{0.9f, 0.9f, 0.9f};  // local scale while pressed

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;

private:
    void Apply(const engine::Vector3& scale);

    engine::Vector3 _currentScale{1, 1, 1};
    engine::Ref<engine::RectTransform> _rectTransform;
};
