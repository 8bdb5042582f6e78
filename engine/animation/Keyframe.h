#pragma once
#include "engine/scene/FieldType.h"

namespace engine {

// One key of an AnimationCurve: a value at a time and the slopes on either side of it.
struct Keyframe {
    float Time = 0;
    float Value = 0;
    float InTangent = 0;
    float OutTangent = 0;

    static void Reflect(StructFields<Keyframe>& f) {
        f.Field("Time", &Keyframe::Time)
            .Field("Value", &Keyframe::Value)
            .Field("InTangent", &Keyframe::InTangent)
            .Field("OutTangent", &Keyframe::OutTangent);
    }
};

}  // namespace engine
