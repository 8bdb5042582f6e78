#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

// One pointer (the mouse's left button or a finger) as the widgets see it.
struct PointerEventData {
    static constexpr int MousePointerId = -1;

    int PointerId = MousePointerId;         // -1 the mouse, otherwise the finger id
    Vector2 Position{0, 0};                 // screen pixels, origin bottom-left
    Vector2 PressPosition{0, 0};            // where it went down
    Vector2 Delta{0, 0};                    // movement since the last event
    Ref<GameObject> PointerPress;           // the object that received the press
    Ref<GameObject> PointerCurrentRaycast;  // the topmost widget under the pointer now
    bool EligibleForClick = false;
};

}  // namespace engine
