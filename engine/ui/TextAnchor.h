/*
 * Nine anchors numbered row * 3 + column: MiddleRight is 1 * 3 + 2 = 5.
 */
#pragma once

namespace engine {

enum class TextAnchor : int {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

}  // namespace engine
