#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenCore;

// Runs every tween once per frame in the Update phase (after the components' Update, before
// routines), on Time::DeltaTime() or, for unscaled tweens, Time::UnscaledDeltaTime().
// Kills only mark tweens; finished ones are dropped after the pass, so any callback may kill,
// complete or start tweens. Tweens started during the pass begin with the next frame.
class TweenManager {
public:
    static Tween Add(std::shared_ptr<TweenCore> tween);
    // One pass; the loop system calls it each frame with the frame's deltas.
    static void Update(float scaledDelta, float unscaledDelta);

    // Each returns how many tweens it ended.
    static int Kill(const void* target, bool complete);
    static int KillById(std::string_view id, bool complete);
    static int KillAll(bool complete);
    static bool IsTweening(const void* target);
    static int ActiveCount();
};

}  // namespace engine
