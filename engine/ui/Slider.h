#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A horizontal slider on its object's rectangle: a press or a drag sets the value from where the
// pointer is between the left and the right edge. The fill image (a filled image) shows the
// share and the handle sits at it. OnValueChanged follows the drag; OnRelease comes once, when
// the pointer lets go, for whatever should happen once per change (a durable save).
class Slider final : public Component, public IPointerHandler {
public:
    float MinValue = 0;
    float MaxValue = 1;
    bool WholeNumbers = false;
    float Value = 0;
    Ref<Image> Fill;
    Ref<RectTransform> Handle;
    bool Interactable = true;

    UiEvent<float> OnValueChanged;
    UiEvent<float> OnRelease;

    // Clamped to the range (and rounded with WholeNumbers); notifies when it changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void Start() override;

private:
    float Clean(float value) const;
    void FollowPointer(Vector2 screen);
    void Refresh();
    bool _held = false;
    int _pointerId = 0;
};

}  // namespace engine
