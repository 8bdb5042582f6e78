#pragma once
#include <string>

#include "engine/scene/FieldType.h"

namespace engine {

// A named animation state. Length (seconds) turns state time into normalized time; Loop tells
// the pose whether to wrap or hold at the end. Normalized time goes on counting past 1 either way,
// so "has it finished" is NormalizedTime() >= 1.
struct AnimatorState {
    std::string Name;
    float Length = 1;
    bool Loop = true;

    static void Reflect(StructFields<AnimatorState>& f) {
        f.Field("Name", &AnimatorState::Name)
            .Field("Length", &AnimatorState::Length)
            .Field("Loop", &AnimatorState::Loop);
    }
};

}  // namespace engine
