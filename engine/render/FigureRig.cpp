/*
 * Finds the pose entry for an animator state name and registers the rig's fields with the
 * component registry.
 */
#include "engine/render/FigureRig.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

const FigureStatePose* FigureRig::Find(std::string_view state) const {
    // List order decides, so a broad prefix such as "Run" must come after "RunFast" to leave that
    // entry reachable.
    for (const FigureStatePose& s : States)
        if (s.Prefix ? state.substr(0, s.State.size()) == s.State : state == s.State) return &s;
    return nullptr;
}

REGISTER_COMPONENT(FigureRig, [](auto& f) {
    f.Field("States", &FigureRig::States)
        .Field("Disguise", &FigureRig::Disguise)
        .Field("GroundedParameter", &FigureRig::GroundedParameter)
        .Field("Eyes", &FigureRig::Eyes)
        .Field("Mouths", &FigureRig::Mouths)
        .Field("BlinkEvery", &FigureRig::BlinkEvery);
});

}  // namespace engine
