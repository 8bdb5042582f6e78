#include <gtest/gtest.h>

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
