#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}  // namespace engine

// The one-second step shared by the mode panels' clocks.
struct MatchClock {
    // Writes the remaining time as "mm:ss" (nothing without a label).
    static void Write(engine::Text* txt, int32_t seconds);
    // One second passed unpaused: counts down, writes, ticks in the last ten seconds.
    // True when the time is out.
    static bool Tick(int32_t& seconds, engine::Text* txt);
    // Waits for the next whole second of game time after `next` was set, then moves `next` on by
    // one second: ticks keep to the game clock instead of drifting by a frame each second.
    static engine::Routine WaitSecond(double& next);
    static double Now();
    // Counts `seconds` down once a second while `paused` is false, writing it to `txt`, and opens
    // the time-up offer when it runs out. The owner's fields: a component's routines stop with it.
    static engine::Routine CountDownToTimeUp(int32_t& seconds, const bool& paused, const engine::Ref<engine::Text>& txt);
};
