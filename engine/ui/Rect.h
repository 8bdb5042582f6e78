#pragma once
#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle: position of its minimum corner and its size (y up).
struct Rect {
    float X = 0, Y = 0, Width = 0, Height = 0;

    float XMin() const { return X; }
    float YMin() const { return Y; }
    float XMax() const { return X + Width; }
    float YMax() const { return Y + Height; }
    Vector2 Min() const { return {X, Y}; }
    Vector2 Max() const { return {X + Width, Y + Height}; }
    Vector2 Size() const { return {Width, Height}; }
    Vector2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    // Edges included; an empty or inverted rectangle contains nothing but its own corner.
    bool Contains(Vector2 p) const { return p.x >= XMin() && p.x <= XMax() && p.y >= YMin() && p.y <= YMax(); }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
