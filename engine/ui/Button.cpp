/*
 * Tracks whether a pointer holds the button down and runs OnClick, with pointer clicks and direct
 * Press() calls passing the same interactability check.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

REGISTER_COMPONENT(Button, [](auto& f) { f.Field("Interactable", &Button::Interactable); });

bool Button::IsInteractable() const {
    return Interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::Press() {
    if (IsInteractable()) OnClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) { _pressed = IsInteractable(); }
void Button::OnPointerUp(const PointerEventData&) { _pressed = false; }
void Button::OnPointerClick(const PointerEventData&) { Press(); }
// Pointer events reach only enabled handlers, so a button disabled while held would miss its
// release and stay pressed without this reset.
void Button::OnDisable() { _pressed = false; }

void Button::Describe(DescribeList& out) const { out.emplace_back("interactable", Interactable ? "true" : "false"); }

}  // namespace engine
