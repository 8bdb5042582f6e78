#pragma once
#include <imgui.h>

#include "engine/render/Pictures.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteShape.h"

namespace engine {

// A widget rectangle on the screen (pixels, y down): its four corners, so rotation and scale
// carry over. Map(u, v) takes a point of the rectangle with u to the right and v up, 0..1.
struct ScreenQuad {
    ImVec2 BottomLeft, TopLeft, TopRight, BottomRight;
    ImVec2 Map(float u, float v) const;
    float Width() const;
    float Height() const;
    bool AxisAligned() const;
    ImVec2 Min() const;
    ImVec2 Max() const;
};

// Fill of a Filled image.
struct FillSpec {
    FillMethod Method = FillMethod::Radial360;
    int Origin = 0;
    float Amount = 1.f;
    bool Clockwise = true;
};

// Draws the procedural sprite shapes into an ImGui draw list.
class SpritePainter {
public:
    static void Shape(ImDrawList& list, const ScreenQuad& quad, SpriteShape shape, ImU32 colour);
    // The part `fill` of the shape (bars clip it, radial fills cut a pie from it).
    static void FilledShape(ImDrawList& list, const ScreenQuad& quad, SpriteShape shape, ImU32 colour,
                            const FillSpec& fill);
    // A rendered picture cut to the shape (rectangles, rounded ones and circles; other shapes get
    // the rectangle), covering it without stretching: the longer side of the picture is trimmed.
    static void Picture(ImDrawList& list, const ScreenQuad& quad, SpriteShape shape, const PictureTexture& picture,
                        ImU32 tint);
    // The pie of a radial fill in the unit square, pivot first then the rim (counter-clockwise).
    static std::vector<ImVec2> RadialFillPolygon(const FillSpec& fill);
};

}  // namespace engine
