/*
 * Keeps the game clock in one state record that the loop advances and the getters read. BeginFrame
 * moves the scaled and unscaled clocks once per frame; BeginFixedStep and EndFixedStep must
 * bracket each fixed step, because between them DeltaTime and GameTime answer from the fixed clock
 * instead. Sums are kept as doubles and narrowed to float on reading, so small deltas still count
 * late in a long run.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {
struct TimeState {
    double deltaTime = 0, unscaledDeltaTime = 0;
    double gameTime = 0, unscaledTime = 0;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;
    float timeScale = 1.f;
    int frameCount = 0;
    bool inFixed = false;
    double fixedTime = 0;
    float fixedStepFraction = 0;
};
TimeState state;
const auto startup = std::chrono::steady_clock::now();
}  // namespace

float Time::DeltaTime() {
    return static_cast<float>(state.inFixed ? state.fixedDeltaTime : state.deltaTime);
}
float Time::UnscaledDeltaTime() { return static_cast<float>(state.unscaledDeltaTime); }
float Time::GameTime() { return static_cast<float>(GameTimeAsDouble()); }
double Time::GameTimeAsDouble() { return state.inFixed ? state.fixedTime : state.gameTime; }
float Time::UnscaledTime() { return static_cast<float>(state.unscaledTime); }
double Time::UnscaledTimeAsDouble() { return state.unscaledTime; }
float Time::FixedDeltaTime() { return static_cast<float>(state.fixedDeltaTime); }
float Time::FixedStepFraction() { return state.fixedStepFraction; }
float Time::TimeScale() { return state.timeScale; }
void Time::SetTimeScale(float scale) { state.timeScale = std::max(0.f, scale); }
float Time::MaximumDeltaTime() { return static_cast<float>(state.maximumDeltaTime); }
int Time::FrameCount() { return state.frameCount; }

void Time::BeginFrame(double unscaledDelta) {
    // A long stall (debugger, window drag) must not become one huge game step.
    double clamped = std::clamp(unscaledDelta, 0.0, state.maximumDeltaTime);
    // The unscaled clock takes the clamped delta too: with the limit of 1/3, a stall of 2 seconds
    // counts as 1/3 second, and a negative delta as 0.
    state.unscaledDeltaTime = clamped;
    state.unscaledTime += clamped;
    state.deltaTime = clamped * state.timeScale;
    state.gameTime += state.deltaTime;
    ++state.frameCount;
}

void Time::BeginFixedStep() {
    state.inFixed = true;
    // Moves by whole steps only, so three steps of 0.02 read 0.06 whatever the frame lengths were.
    state.fixedTime += state.fixedDeltaTime;
}
void Time::EndFixedStep() { state.inFixed = false; }

void Time::SetFixedStepFraction(double fraction) {
    state.fixedStepFraction = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
}

void Time::Reset() { state = TimeState{}; }

}  // namespace engine
