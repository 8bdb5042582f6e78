#pragma once

namespace engine {

// How the procedural renderer draws a sprite (there is no bitmap art).
enum class SpriteShape : int { Rect,
                               RoundedRect,
                               Circle,
                               Ring,
                               Diamond,
                               Triangle,
                               Star,
                               Arrow,
                               Cross,
                               Check };

}  // namespace engine
