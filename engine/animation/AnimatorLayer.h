#pragma once
#include <string>
#include <vector>

#include "engine/animation/AnimatorState.h"
#include "engine/scene/FieldType.h"

namespace engine {

// One layer of an animator: its states and the one it starts in (the first state if empty).
struct AnimatorLayer {
    std::string Name;
    std::vector<AnimatorState> States;
    std::string DefaultState;

    static void Reflect(StructFields<AnimatorLayer>& f) {
        f.Field("Name", &AnimatorLayer::Name)
            .Field("States", &AnimatorLayer::States)
            .Field("DefaultState", &AnimatorLayer::DefaultState);
    }
};

}  // namespace engine
