#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/DebugOverlay.h"
#include "engine/window/detail/FramePacer.h"

using namespace engine;

namespace {

constexpr double Period = 1.0 / 60.0;

TEST(FramePacer, DefaultRateIsSixtyAndTargetsAreHonoured) {
    EXPECT_DOUBLE_EQ(FramePacer::PeriodFor(-1), 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(FramePacer::PeriodFor(0), 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(FramePacer::PeriodFor(30), 1.0 / 30.0);
}

TEST(FramePacer, WaitsOutTheRestOfEachPeriod) {
    FramePacer pacer;
    pacer.Reset(10.0);
    EXPECT_NEAR(pacer.WaitAfterFrame(10.005, Period), Period - 0.005, 1e-9);
    // The next frame starts on the deadline.
    EXPECT_NEAR(pacer.WaitAfterFrame(10.0 + Period + 0.010, Period), Period - 0.010, 1e-9);
}

TEST(FramePacer, LateFrameIsMadeUpByTheNextOne) {
    FramePacer pacer;
    pacer.Reset(0.0);
    // The first frame overruns its period by 5 ms: no wait ...
    EXPECT_EQ(pacer.WaitAfterFrame(Period + 0.005, Period), 0.0);
    // ... and a quick second frame waits only until the second deadline, keeping the average.
    EXPECT_NEAR(pacer.WaitAfterFrame(Period + 0.007, Period), Period - 0.007, 1e-9);
}

TEST(FramePacer, LongStallRestartsTheScheduleInsteadOfRushing) {
    FramePacer pacer;
    pacer.Reset(0.0);
    EXPECT_EQ(pacer.WaitAfterFrame(1.0, Period), 0.0);  // a one-second hitch
    // The schedule now starts at the stall's end: a normal wait, not a burst of catch-up frames.
    EXPECT_NEAR(pacer.WaitAfterFrame(1.002, Period), Period - 0.002, 1e-9);
}

// The overlay's frame rate counts real frames (waits included); its frame time only the work.
TEST(DebugOverlay, FrameRateFromRealTimeAndFrameTimeFromWork) {
    // Steps that add up exactly, so half-second windows close where expected.
    constexpr double Fast = 1.0 / 64.0, Slow = 1.0 / 32.0;
    DebugOverlay overlay;
    overlay.AddFrame(Fast, 0.004);
    EXPECT_NEAR(overlay.FramesPerSecond(), 64.0, 1e-6);  // figures from the first frame on
    for (int i = 1; i < 32; ++i) overlay.AddFrame(Fast, 0.004);
    EXPECT_NEAR(overlay.FramesPerSecond(), 64.0, 1e-6);
    EXPECT_NEAR(overlay.AverageFrameMilliseconds(), 4.0, 1e-6);
    for (int i = 0; i < 16; ++i) overlay.AddFrame(Slow, 0.010);
    EXPECT_NEAR(overlay.FramesPerSecond(), 32.0, 1e-6);
    EXPECT_NEAR(overlay.AverageFrameMilliseconds(), 10.0, 1e-6);
}

}  // namespace

namespace {

struct StepCase {
    const char* Name;
    std::function<double(int)> Measured;  // the time since the frame before, by frame
};

// The game steps evenly while frames come evenly, whatever the wake-ups' jitter, and never
// drifts from real time by more than the tolerance.
TEST(FramePacer, StepsAreEvenAndKeepToRealTime) {
    const std::vector<StepCase> cases{
        {"on schedule, waking a little early or late", [](int i) { return Period + (i % 2 ? 0.0015 : -0.0015); }},
        {"on schedule, jitter of up to 1.8 ms", [](int i) { return Period + 0.0018 * std::sin(i * 2.7); }},
        {"slower than the schedule, evenly", [](int i) { return 0.0175 + (i % 3 - 1) * 0.0008; }},
        {"a little slow on average", [](int i) { return Period + 0.0003 + (i % 2 ? 0.001 : -0.001); }},
    };
    for (const StepCase& c : cases) {
        FramePacer pacer;
        pacer.Reset(0.0);
        double real = 0, game = 0, lowest = 1, highest = 0;
        for (int i = 0; i < 600; ++i) {
            double measured = c.Measured(i);
            double step = pacer.StepFor(measured, Period);
            real += measured;
            game += step;
            EXPECT_LE(std::abs(real - game), FramePacer::StepTolerance + 1e-9) << c.Name << " frame " << i;
            if (i >= 60) lowest = std::min(lowest, step), highest = std::max(highest, step);
        }
        // Once the rate is known, steps vary far less than the frames' own times do (3.6 ms).
        EXPECT_LT(highest - lowest, 0.0012) << c.Name;
    }
}

TEST(FramePacer, ALateFrameGetsItsRealTime) {
    FramePacer pacer;
    pacer.Reset(0.0);
    for (int i = 0; i < 30; ++i) pacer.StepFor(Period, Period);
    EXPECT_NEAR(pacer.StepFor(0.040, Period), 0.040, 1e-9);  // a hitch: the game sees it whole
    EXPECT_NEAR(pacer.StepFor(Period, Period), Period, 0.0025);
}

}  // namespace
