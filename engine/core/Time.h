#pragma once

namespace engine {

// Frame time as the game sees it. Scaled time stops when the time scale is 0; unscaled time and
// real time never stop. While fixed steps run, DeltaTime() is the fixed step.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float GameTime();  // scaled seconds since start
    static double GameTimeAsDouble();
    static float UnscaledTime();
    static double UnscaledTimeAsDouble();
    static float FixedDeltaTime();
    // The part of a fixed step (0..1) gone by since the last one ran: how far drawing is between
    // the last two steps.
    static float FixedStepFraction();
    static float TimeScale();
    static void SetTimeScale(float scale);  // negative values count as 0
    static float MaximumDeltaTime();
    static int FrameCount();

    // Loop internals.
    static void BeginFrame(double unscaledDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void SetFixedStepFraction(double fraction);
    static void Reset();
};

}  // namespace engine
