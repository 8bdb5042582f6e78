#pragma once
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Graphic;

// A widget under a screen point.
struct RaycastResult {
    Graphic* Target = nullptr;
    Canvas* Layer = nullptr;
    Vector2 CanvasPosition{0, 0};
};

}  // namespace engine
