#pragma once
#include "engine/core/Math.h"
#include "engine/scene/FieldType.h"

// Start and end of a popup panel's tween: local scale for the Scale type, local position for
// the Position type.
struct TweenStats {
    engine::Vector3 From{0, 0, 0};
    engine::Vector3 To{1, 1, 1};

    static void Reflect(engine::StructFields<TweenStats>& f) {
        f.Field("From", &TweenStats::From).Field("To", &TweenStats::To);
    }
};
