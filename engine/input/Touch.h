#pragma once
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began,
                        Moved,
                        Stationary,
                        Ended,
                        Canceled };

// One finger on the screen. Positions are screen pixels, origin bottom-left, y up.
struct Touch {
    int FingerId = 0;
    Vector2 Position{0, 0};
    Vector2 DeltaPosition{0, 0};
    TouchPhase Phase = TouchPhase::Began;
    // Put down during this frame (also set when it was lifted again in the same frame).
    bool PressedThisFrame = false;
};

}  // namespace engine
