/*
 * Works out a graphic's drawn colour and hit area from its object's canvas groups and rectangle,
 * looked up on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

engine::Color Graphic::EffectiveColor() const {
    engine::Color c = Color;
    // Clamped before the group factor: alpha 1.5 under groups at 0.5 gives 0.5, not 0.75.
    c.a = Mathf::Clamp01(c.a) * CanvasGroup::AlphaOf(gameObject());
    return c;
}

bool Graphic::ContainsCanvasPoint(Vector2 p) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsCanvasPoint(p);
}

}  // namespace engine
