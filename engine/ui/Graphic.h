#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

// Base of what draws in a widget rectangle (images, texts): a colour and whether pointers
// stop on it.
class Graphic : public Component {
public:
    engine::Color Color = engine::Color::White();
    bool RaycastTarget = true;

    RectTransform* rectTransform() const;
    void SetColor(const engine::Color& color) { Color = color; }
    void SetAlpha(float alpha) { Color.a = alpha; }
    // The colour as drawn: its alpha multiplied by the canvas groups above.
    engine::Color EffectiveColor() const;
    // A canvas-space point inside the rectangle (false without a RectTransform).
    bool ContainsCanvasPoint(Vector2 canvasPoint) const;
};

}  // namespace engine
