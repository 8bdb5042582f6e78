#pragma once
#include "engine/core/Component.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A tappable widget: OnClick runs when a press on it is released over it, while it is
// interactable (its own flag, active and enabled, and no canvas group above forbids it).
class Button final : public Component, public IPointerHandler {
public:
    bool Interactable = true;
    UiEvent<> OnClick;

    bool IsInteractable() const;
    // A pointer is held down on it now (for the pressed look).
    bool IsPressed() const { return _pressed; }
    // Clicks it as a tap would (nothing when not interactable). For shortcuts and autoplay.
    void Press();

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;
    void OnDisable() override;
    void Describe(DescribeList& out) const override;

private:
    bool _pressed = false;
};

}  // namespace engine
