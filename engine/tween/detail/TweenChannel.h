#pragma once

namespace engine {

// What a tween changes: reads its start when the tween begins and writes eased values.
class TweenChannel {
public:
    virtual ~TweenChannel() = default;
    // Reads the start value from the target; with relative, the end value is an offset from it.
    virtual void Capture(bool relative) = 0;
    // eased: progress through one cycle after easing (may leave [0, 1]); cycles: whole changes
    // already added by incremental loops.
    virtual void Apply(float eased, int cycles) = 0;
};

}  // namespace engine
