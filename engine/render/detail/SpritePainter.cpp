/*
 * Turns sprite shapes, partial fills and pictures into ImGui draw list geometry. Shapes are
 * described in a unit square with v pointing up, and ScreenQuad::Map carries each point to the
 * screen, so rotated and skewed quads need no code of their own. FilledShape passes a full fill on
 * to Shape, cuts straight fills by clipping or by a smaller quad, and builds radial fills as a pie
 * from RadialFillPolygon that Fan draws. Picture writes its vertices directly, because it needs
 * texture coordinates and a shade for each one.
 */
#include "engine/render/detail/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

constexpr float Pi = 3.14159265358979f;
constexpr int CircleSegments = 40;
constexpr float PictureShadeAtBottom = 0.9f;  // a picture's brightness at its bottom edge

ImVec2 Add(ImVec2 a, ImVec2 b) { return {a.x + b.x, a.y + b.y}; }
ImVec2 Sub(ImVec2 a, ImVec2 b) { return {a.x - b.x, a.y - b.y}; }
ImVec2 Mul(ImVec2 a, float s) { return {a.x * s, a.y * s}; }
float Length(ImVec2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }

// Maps the unit points and fills them in one call, which only suits convex outlines; concave ones
// such as the star go through Fan.
void Polygon(ImDrawList& list, const ScreenQuad& q, const std::vector<ImVec2>& unit, ImU32 colour) {
    std::vector<ImVec2> points;
    points.reserve(unit.size());
    for (ImVec2 p : unit) points.push_back(q.Map(p.x, p.y));
    list.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), colour);
}

// Triangles from the first point, without anti-aliasing (their shared edges would show).
void Fan(ImDrawList& list, const ScreenQuad& q, const std::vector<ImVec2>& unit, ImU32 colour, bool closed) {
    if (unit.size() < 3) return;
    ImDrawListFlags saved = list.Flags;
    list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    ImVec2 centre = q.Map(unit[0].x, unit[0].y);
    size_t n = unit.size();
    // Point 0 is the hub. A closed fan adds a triangle from the last rim point back to point 1:
    // the star's 11 points give 10 triangles, while an open pie of n points gives n - 2.
    for (size_t i = 1; i + 1 < n + (closed ? 1 : 0); ++i) {
        ImVec2 a = unit[i];
        ImVec2 b = unit[i + 1 < n ? i + 1 : 1];
        list.AddTriangleFilled(centre, q.Map(a.x, a.y), q.Map(b.x, b.y), colour);
    }
    list.Flags = saved;
}

std::vector<ImVec2> CirclePoints(float radius, int segments) {
    std::vector<ImVec2> pts;
    for (int i = 0; i < segments; ++i) {
        float a = 2.f * Pi * static_cast<float>(i) / static_cast<float>(segments);
        pts.push_back({0.5f + radius * std::cos(a), 0.5f + radius * std::sin(a)});
    }
    return pts;
}

std::vector<ImVec2> RoundedRectPoints(const ScreenQuad& q) {
    // Corner radius: a fifth of the short side, in unit coordinates of each axis.
    float w = std::max(q.Width(), 1e-3f), h = std::max(q.Height(), 1e-3f);
    // The radius is round in pixels but becomes two unit radii: a 200 x 100 quad has r = 20, so ru
    // = 0.1 and rv = 0.2. The lower bound of 1e-3 above keeps the divisions finite for an empty
    // quad.
    float r = 0.2f * std::min(w, h);
    float ru = r / w, rv = r / h;
    std::vector<ImVec2> pts;
    const ImVec2 centres[4] = {{1 - ru, rv}, {1 - ru, 1 - rv}, {ru, 1 - rv}, {ru, rv}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= 6; ++i) {
            // Each corner sweeps a quarter turn in seven points: c = 0 runs from -90 to 0 degrees
            // at the bottom right, c = 1 from 0 to 90 at the top right. The centres must stay in
            // this order or the outline would cross itself.
            float a = (static_cast<float>(c) - 1.f + static_cast<float>(i) / 6.f) * Pi * 0.5f;
            pts.push_back({centres[c].x + ru * std::cos(a), centres[c].y + rv * std::sin(a)});
        }
    return pts;
}

// From `pivot` along `angle` (radians, counter-clockwise from +u) to the edge of the unit square.
ImVec2 ToSquareEdge(ImVec2 pivot, float angle) {
    float dx = std::cos(angle), dy = std::sin(angle);
    // The nearest side in the ray's direction wins. From the centre at 45 degrees both limits are
    // 0.5 / 0.707 = 0.707, which lands on the corner (1, 1). Components within 1e-6 of zero are
    // skipped, as the ray runs along that side and the division would blow up.
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1.f - pivot.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -pivot.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1.f - pivot.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -pivot.y / dy);
    if (t > 1e8f) t = 0;
    return {pivot.x + dx * t, pivot.y + dy * t};
}

}  // namespace

// Combines the bottom and left edges and never reads TopRight, so the quad is treated as a
// parallelogram. With BottomLeft (100, 200), BottomRight (300, 200) and TopLeft (100, 100),
// Map(0.5, 0.25) gives (200, 175).
ImVec2 ScreenQuad::Map(float u, float v) const {
    return Add(BottomLeft, Add(Mul(Sub(BottomRight, BottomLeft), u), Mul(Sub(TopLeft, BottomLeft), v)));
}
float ScreenQuad::Width() const { return Length(Sub(BottomRight, BottomLeft)); }
float ScreenQuad::Height() const { return Length(Sub(TopLeft, BottomLeft)); }
// Tolerates half a pixel of slant. Screen y grows downwards, so an upright quad has its top at the
// smaller y; a mirrored or flipped one fails the test and is drawn as a polygon.
bool ScreenQuad::AxisAligned() const {
    return std::abs(TopLeft.x - BottomLeft.x) < 0.5f && std::abs(BottomRight.y - BottomLeft.y) < 0.5f &&
           BottomRight.x >= BottomLeft.x && TopLeft.y <= BottomLeft.y;
}
ImVec2 ScreenQuad::Min() const {
    return {std::min({BottomLeft.x, TopLeft.x, TopRight.x, BottomRight.x}),
            std::min({BottomLeft.y, TopLeft.y, TopRight.y, BottomRight.y})};
}
ImVec2 ScreenQuad::Max() const {
    return {std::max({BottomLeft.x, TopLeft.x, TopRight.x, BottomRight.x}),
            std::max({BottomLeft.y, TopLeft.y, TopRight.y, BottomRight.y})};
}

void SpritePainter::Picture(ImDrawList& list, const ScreenQuad& q, SpriteShape shape, const PictureTexture& picture,
                            ImU32 tint) {
    if (!picture.Texture || picture.Width <= 0 || picture.Height <= 0) return;
    std::vector<ImVec2> unit;
    switch (shape) {
        case SpriteShape::Circle:
        case SpriteShape::Ring:
            unit = CirclePoints(0.5f, CircleSegments * 2);
            break;
        case SpriteShape::RoundedRect:
            unit = RoundedRectPoints(q);
            break;
        default:
            unit = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            break;
    }
    // Cover: the picture's middle part of the quad's proportions.
    const float quadAspect = std::max(q.Width(), 1e-3f) / std::max(q.Height(), 1e-3f);
    // The axis with too much picture is cropped evenly about the middle: a square picture on a 2:1
    // quad gets vSpan = 1 / 2, so v runs from 0.25 to 0.75 while u keeps its full range.
    const float pictureAspect = static_cast<float>(picture.Width) / static_cast<float>(picture.Height);
    float uSpan = 1.f, vSpan = 1.f;
    if (quadAspect > pictureAspect)
        vSpan = pictureAspect / quadAspect;
    else
        uSpan = quadAspect / pictureAspect;
    const ImTextureID texture = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(picture.Texture));
    list.PushTextureID(texture);
    const int n = static_cast<int>(unit.size());
    // A convex outline of n points is a fan of n - 2 triangles, so four corners take 6 indices.
    // The writes below must match the reserved counts exactly.
    list.PrimReserve((n - 2) * 3, n);
    // Read after PrimReserve, which may restart the numbering, and before the first PrimWriteVtx,
    // which advances it.
    const ImDrawIdx first = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    // The texture's rows run from the bottom up, as the shape's v does. A light falls off a little
    // towards the bottom, so the card reads as a lit stage rather than a flat print.
    const ImVec4 base = ImGui::ColorConvertU32ToFloat4(tint);
    for (ImVec2 p : unit) {
        // Brightness rises linearly with v from 0.9 at the bottom through 0.95 in the middle to 1
        // at the top; alpha stays as given.
        const float light = PictureShadeAtBottom + (1.f - PictureShadeAtBottom) * std::clamp(p.y, 0.f, 1.f);
        const ImU32 colour = ImGui::ColorConvertFloat4ToU32({base.x * light, base.y * light, base.z * light, base.w});
        list.PrimWriteVtx(q.Map(p.x, p.y), {0.5f + (p.x - 0.5f) * uSpan, 0.5f + (p.y - 0.5f) * vSpan}, colour);
    }
    for (int i = 1; i + 1 < n; ++i) {
        list.PrimWriteIdx(first);
        list.PrimWriteIdx(static_cast<ImDrawIdx>(first + i));
        list.PrimWriteIdx(static_cast<ImDrawIdx>(first + i + 1));
    }
    list.PopTextureID();
}

void SpritePainter::Shape(ImDrawList& list, const ScreenQuad& q, SpriteShape shape, ImU32 colour) {
    float shortSide = std::min(q.Width(), q.Height());
    switch (shape) {
        case SpriteShape::Rect:
            if (q.AxisAligned())
                list.AddRectFilled(q.Min(), q.Max(), colour);
            else
                Polygon(list, q, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, colour);
            break;
        case SpriteShape::RoundedRect:
            if (q.AxisAligned())
                list.AddRectFilled(q.Min(), q.Max(), colour, 0.2f * shortSide);
            else
                Polygon(list, q, RoundedRectPoints(q), colour);
            break;
        case SpriteShape::Circle:
            Polygon(list, q, CirclePoints(0.5f, CircleSegments), colour);
            break;
        case SpriteShape::Ring: {
            std::vector<ImVec2> pts;
            // The line is centred on radius 0.44 and 0.12 thick, so on a square quad it covers
            // 0.38 to 0.5 and its outer rim touches the edge.
            for (ImVec2 p : CirclePoints(0.44f, CircleSegments)) pts.push_back(q.Map(p.x, p.y));
            list.AddPolyline(pts.data(), static_cast<int>(pts.size()), colour, ImDrawFlags_Closed, 0.12f * shortSide);
            break;
        }
        case SpriteShape::Diamond:
            Polygon(list, q, {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}}, colour);
            break;
        case SpriteShape::Triangle:
            Polygon(list, q, {{0, 0}, {1, 0}, {0.5f, 1}}, colour);
            break;
        case SpriteShape::Star: {
            std::vector<ImVec2> pts{{0.5f, 0.5f}};
            for (int i = 0; i < 10; ++i) {
                float a = Pi * 0.5f + static_cast<float>(i) * Pi / 5.f;
                // Even points are tips at radius 0.5 and odd ones notches at 0.2, 36 degrees
                // apart, with the first tip straight up.
                float r = i % 2 == 0 ? 0.5f : 0.2f;
                pts.push_back({0.5f + r * std::cos(a), 0.5f + r * std::sin(a)});
            }
            Fan(list, q, pts, colour, true);
            break;
        }
        case SpriteShape::Arrow:
            // The shaft ends at u = 0.55 and the head starts at 0.5, so the two overlap and no gap
            // shows between them.
            Polygon(list, q, {{0, 0.35f}, {0.55f, 0.35f}, {0.55f, 0.65f}, {0, 0.65f}}, colour);
            Polygon(list, q, {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}}, colour);
            break;
        case SpriteShape::Cross:
            Polygon(list, q, {{0.1f, 0.2f}, {0.2f, 0.1f}, {0.9f, 0.8f}, {0.8f, 0.9f}}, colour);
            Polygon(list, q, {{0.8f, 0.1f}, {0.9f, 0.2f}, {0.2f, 0.9f}, {0.1f, 0.8f}}, colour);
            break;
        case SpriteShape::Check: {
            ImVec2 pts[3] = {q.Map(0.15f, 0.5f), q.Map(0.4f, 0.2f), q.Map(0.85f, 0.8f)};
            list.AddPolyline(pts, 3, colour, ImDrawFlags_None, 0.14f * shortSide);
            break;
        }
    }
}

std::vector<ImVec2> SpritePainter::RadialFillPolygon(const FillSpec& fill) {
    // Origins: 0 bottom, 1 right, 2 top, 3 left. Radial360 turns about the centre, starting at the
    // origin side; Radial180 about the middle of the origin edge; Radial90 about a corner
    // (0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left).
    int origin = ((fill.Origin % 4) + 4) % 4;
    float sweep = fill.Method == FillMethod::Radial90    ? Pi * 0.5f
                  : fill.Method == FillMethod::Radial180 ? Pi
                                                         : 2.f * Pi;
    ImVec2 pivot{0.5f, 0.5f};
    float start = 0;  // the angle where a clockwise fill begins
    const ImVec2 edgeMiddles[4] = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
    const ImVec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const float outward[4] = {-Pi * 0.5f, 0, Pi * 0.5f, Pi};  // bottom, right, top, left
    if (fill.Method == FillMethod::Radial360) {
        start = outward[origin];
    } else if (fill.Method == FillMethod::Radial180) {
        pivot = edgeMiddles[origin];
        start = outward[origin] + Pi + Pi * 0.5f;  // inward, turned a quarter counter-clockwise
    } else {
        pivot = corners[origin];
        start = outward[origin] + Pi;  // the inward diagonal, turned 45 degrees counter-clockwise
    }
    float amount = std::clamp(fill.Amount, 0.f, 1.f) * sweep;
    // Angles grow counter-clockwise, so a clockwise fill ends at start and extends backwards,
    // while the other direction grows from the far end of the sweep. Either way from <= to.
    // Radial360 from the bottom at half, clockwise, spans -270 to -90 degrees, the left half.
    float from = fill.Clockwise ? start - amount : start - sweep;
    float to = fill.Clockwise ? start : start - sweep + amount;
    std::vector<float> angles;
    // Steps of at most about 5 degrees keep a rim bent onto a circle smooth; tiny fills still get
    // two.
    int steps = std::max(2, static_cast<int>(std::ceil(amount / (Pi / 36.f))));
    for (int i = 0; i <= steps; ++i) angles.push_back(from + (to - from) * static_cast<float>(i) / steps);
    // The square's corners as seen from the pivot, so the rim follows the edges exactly.
    for (ImVec2 c : corners) {
        if (std::abs(c.x - pivot.x) < 1e-6f && std::abs(c.y - pivot.y) < 1e-6f) continue;
        // Full turns are added or removed to bring the corner's angle into the span. For -270 to
        // -90 degrees the top-left corner at 135 becomes -225 and is kept; the bottom-right one at
        // -45 becomes -405 and is left out.
        float a = std::atan2(c.y - pivot.y, c.x - pivot.x);
        while (a < from) a += 2.f * Pi;
        while (a > to) a -= 2.f * Pi;
        if (a > from && a < to) angles.push_back(a);
    }
    // The corners were appended behind the regular steps; the fan needs its rim in angular order.
    std::sort(angles.begin(), angles.end());
    std::vector<ImVec2> pts{pivot};
    for (float a : angles) pts.push_back(ToSquareEdge(pivot, a));
    return pts;
}

void SpritePainter::FilledShape(ImDrawList& list, const ScreenQuad& q, SpriteShape shape, ImU32 colour,
                                const FillSpec& fill) {
    float amount = std::clamp(fill.Amount, 0.f, 1.f);
    if (amount <= 0.f) return;
    if (amount >= 1.f) {
        Shape(list, q, shape, colour);
        return;
    }
    if (fill.Method == FillMethod::Horizontal || fill.Method == FillMethod::Vertical) {
        bool horizontal = fill.Method == FillMethod::Horizontal;
        // Origin 0 fills from the left (bottom), 1 from the right (top).
        bool fromEnd = fill.Origin == 1;
        // An amount of 0.25 covers 0 to 0.25 from the start, or 0.75 to 1 when Origin is 1.
        float lo = fromEnd ? 1.f - amount : 0.f, hi = fromEnd ? 1.f : amount;
        ScreenQuad part = horizontal ? ScreenQuad{q.Map(lo, 0), q.Map(lo, 1), q.Map(hi, 1), q.Map(hi, 0)}
                                     : ScreenQuad{q.Map(0, lo), q.Map(0, hi), q.Map(1, hi), q.Map(1, lo)};
        // Clip rectangles are upright, so clipping can keep the true outline only on an
        // axis-aligned quad. Otherwise the smaller quad itself is drawn, as a rounded or plain
        // rectangle.
        if (q.AxisAligned() && shape != SpriteShape::Rect) {
            list.PushClipRect(part.Min(), part.Max(), true);
            Shape(list, q, shape, colour);
            list.PopClipRect();
        } else {
            Shape(list, part, shape == SpriteShape::RoundedRect ? shape : SpriteShape::Rect, colour);
        }
        return;
    }
    std::vector<ImVec2> pie = RadialFillPolygon(fill);
    if (shape == SpriteShape::Circle || shape == SpriteShape::Ring) {
        // Round shapes: the rim of the pie lies on the circle.
        for (size_t i = 1; i < pie.size(); ++i) {
            ImVec2 d{pie[i].x - 0.5f, pie[i].y - 0.5f};
            // Only a pie that turns about the centre, as Radial360 does, is bent: each rim point
            // moves along its own ray to radius 0.5, so the corner (1, 1) becomes about (0.854,
            // 0.854).
            float len = Length(d);
            if (len > 1e-6f && pie[0].x == 0.5f && pie[0].y == 0.5f)
                pie[i] = {0.5f + d.x / len * 0.5f, 0.5f + d.y / len * 0.5f};
        }
    }
    // Left open, since joining the last rim point to the first would cover the unfilled part.
    Fan(list, q, pie, colour, false);
}

}  // namespace engine
