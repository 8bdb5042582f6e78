/*
 * Registers the settings of the sliced disc by name; the type adds data to Graphic and no
 * behaviour of its own.
 */
#include "engine/ui/RadialSegments.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(RadialSegments, [](auto& f) {
    // Color and RaycastTarget are inherited from Graphic and listed here beside the disc's own
    // fields.
    f.Field("Color", &RadialSegments::Color)
        .Field("RaycastTarget", &RadialSegments::RaycastTarget)
        .Field("Count", &RadialSegments::Count)
        .Field("FirstCentre", &RadialSegments::FirstCentre)
        .Field("Colors", &RadialSegments::Colors)
        .Field("RimColor", &RadialSegments::RimColor)
        .Field("RimWidth", &RadialSegments::RimWidth)
        .Field("DividerColor", &RadialSegments::DividerColor)
        .Field("DividerWidth", &RadialSegments::DividerWidth);
});

}  // namespace engine
