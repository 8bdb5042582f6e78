#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/SpriteShape.h"

namespace engine {

// One picture of an atlas: a name and how to draw it (colour, shape, an optional glyph drawn on
// top, an outline colour) at its natural size in canvas units.
struct Sprite {
    std::string Name;
    std::string Atlas;
    engine::Color Color;
    SpriteShape Shape = SpriteShape::Rect;
    std::string Glyph;  // UTF-8, may be empty
    std::string Icon;   // "set:name" of an icon font ("material:storefront"); drawn in GlyphColor over the shape
    // "kind/subject" of a picture the renderer draws of the game's own objects ("skin/3"); shown in
    // the shape once it is drawn, the shape and icon above until then and in headless runs.
    std::string Picture;
    engine::Color GlyphColor = engine::Color::White();
    Vector2 Size{100, 100};
};

}  // namespace engine
