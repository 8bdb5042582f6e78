#pragma once
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

// A disc cut into equal slices of alternating colours, with a rim: what a prize wheel is drawn
// with. Angles turn counter-clockwise from straight up (as a widget's z rotation does), so a
// slice lines up with a child rotated by its centre angle; rotating the widget turns it all.
class RadialSegments final : public Graphic {
public:
    int Count = 8;
    float FirstCentre = 0.f;            // degrees: where the middle of slice 0 points
    std::vector<engine::Color> Colors;  // slice i takes Colors[i % size]
    engine::Color RimColor = engine::Color::White();
    float RimWidth = 0.04f;  // share of the radius
    engine::Color DividerColor{1.f, 1.f, 1.f, 0.85f};
    float DividerWidth = 0.012f;  // share of the radius; 0 draws none
};

}  // namespace engine
