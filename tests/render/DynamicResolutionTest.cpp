#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/render/DynamicResolution.h"

using namespace engine;

namespace {

constexpr double Period = 1.0 / 60.0;
constexpr double Ms = 0.001;

// What a frame costs at a scale, at a frame's number.
using CostModel = std::function<double(float scale, int frame)>;

// A frame that pays `fixed` whatever the scale, `pixels` at full size scaled by the share of
// pixels drawn, and `stretch` whenever the picture must be stretched onto the window.
CostModel Frame(double fixed, double pixels, double stretch = 0) {
    return [=](float scale, int) { return (fixed + pixels * scale * scale + (scale < 1.f ? stretch : 0)) * Ms; };
}

struct Played {
    std::map<float, int> FramesAt;  // frames drawn at each scale
    int Changes = 0;
    float Last = 1.f;
    int FramesBelowFull() const {
        int n = 0;
        for (auto [scale, frames] : FramesAt)
            if (scale < 0.99f) n += frames;
        return n;
    }
};

Played Play(const CostModel& cost, int frames, int measureFrom = 0) {
    DynamicResolution resolution(Period);
    Played run;
    for (int i = 0; i < frames; ++i) {
        float scale = resolution.Scale();
        if (i >= measureFrom) {
            ++run.FramesAt[std::round(scale * 10.f) / 10.f];
            if (i > measureFrom && scale != run.Last) ++run.Changes;
        }
        run.Last = scale;
        resolution.AddFrame(cost(scale, i));
    }
    return run;
}

struct Case {
    std::string Name;
    CostModel Cost;
    float Settles;   // the scale it ends at
    int MaxChanges;  // scale changes over the last 1,500 of 2,000 frames
};

// 16.7 ms frames; drops above 13.3 ms, rises only when even a pessimistic guess stays under 11.7 ms.
TEST(DynamicResolution, SettlesOnTheLargestScaleThatKeepsFramesShort) {
    const std::vector<Case> cases{
        {"light frames stay sharp", Frame(1, 8), 1.f, 0},
        // 20 ms at full size: 0.8 still takes 13.5 ms, 0.7 takes 10.8 ms and is kept.
        {"pixel-bound frames drop until they fit", Frame(2, 18), 0.7f, 0},
        // Stretching costs 8 ms: 0.9 to 0.6 are no faster than full size or barely; 0.5 is.
        // Still over the drop line at 0.5: full size is looked at again now and then.
        {"scales that do not pay for their stretch are passed over", Frame(2, 16, 8), 0.5f, 6},
        // Nothing below full size saves enough: it goes back and stays there, but for rare
        // checks whether that is still so.
        {"full size when no smaller scale helps", Frame(2, 12, 8), 1.f, 40},
        // Too slow even at the smallest scale: it stays there and does not swing.
        {"hopeless frames stay at the smallest scale", Frame(10, 40), 0.5f, 6},
    };
    for (const Case& c : cases) {
        Played run = Play(c.Cost, 2000, 500);
        EXPECT_FLOAT_EQ(run.Last, c.Settles) << c.Name;
        EXPECT_LE(run.Changes, c.MaxChanges) << c.Name;
    }
    // Where full size is best, the checks of the smaller scales are a small share of the frames.
    EXPECT_LT(Play(Frame(2, 12, 8), 2000, 500).FramesBelowFull(), 1500 / 10);
}

TEST(DynamicResolution, FollowsALoadThatComesAndGoes) {
    // Light frames, two and a half times as long from frame 300 to 900 (another program busy).
    CostModel busy = [](float scale, int frame) {
        double load = frame >= 300 && frame < 900 ? 2.5 : 1.0;
        return load * (1.0 + 9.0 * scale * scale) * Ms;
    };
    DynamicResolution resolution(Period);
    float lowest = 1.f;
    for (int i = 0; i < 1400; ++i) {
        if (i == 299) {
            EXPECT_FLOAT_EQ(resolution.Scale(), 1.f);
        }
        if (i >= 300 && i < 900) lowest = std::min(lowest, resolution.Scale());
        if (i == 899) {
            EXPECT_LE(resolution.Scale(), 0.7f) << "frames of 25 ms need fewer pixels";
        }
        resolution.AddFrame(busy(resolution.Scale(), i));
    }
    EXPECT_LT(lowest, 0.8f);
    EXPECT_GE(lowest, DynamicResolution::MinScale);
    EXPECT_FLOAT_EQ(resolution.Scale(), 1.f) << "back to full size once the load is gone";
}

// Full size was slow while something else ran (here, the first frames); later it is fast, but
// the small scale keeps frames over the drop line too: full size is tried again and kept.
TEST(DynamicResolution, TriesFullSizeAgainOnceItsFigureIsOld) {
    CostModel cost = [](float scale, int frame) {
        double stretch = scale < 1.f ? 8.0 : 0.0;
        return (frame < 40 ? 40.0 * scale * scale : 10.0 + stretch * 0.5 + 2.0 * scale * scale) * Ms;
    };
    Played run = Play(cost, 2500, 1800);
    EXPECT_FLOAT_EQ(run.Last, 1.f);
    EXPECT_LT(run.FramesBelowFull(), 700 / 10);
}

TEST(DynamicResolution, LoneSlowFramesDoNotMoveIt) {
    DynamicResolution resolution(Period);
    for (int i = 0; i < 600; ++i) resolution.AddFrame((i % 20 == 7 ? 45.0 : 8.0) * Ms);
    EXPECT_FLOAT_EQ(resolution.Scale(), 1.f);
    // Nor do hitches of a whole tenth of a second, however many.
    for (int i = 0; i < 600; ++i) resolution.AddFrame((i % 3 ? 8.0 : 100.0) * Ms);
    EXPECT_FLOAT_EQ(resolution.Scale(), 1.f);
    // Two slow frames in a row are still not the middle of five.
    for (int i = 0; i < 600; ++i) resolution.AddFrame((i % 20 < 2 ? 45.0 : 8.0) * Ms);
    EXPECT_FLOAT_EQ(resolution.Scale(), 1.f);
}

TEST(DynamicResolution, AFixedScaleIgnoresFrameTimes) {
    DynamicResolution resolution(Period);
    resolution.Fix(0.5f);
    for (int i = 0; i < 100; ++i) resolution.AddFrame(i % 2 ? 1 * Ms : 40 * Ms);
    EXPECT_FLOAT_EQ(resolution.Scale(), 0.5f);
    resolution.Fix(0.2f);  // below the range: the smallest scale
    EXPECT_FLOAT_EQ(resolution.Scale(), DynamicResolution::MinScale);
    resolution.Fix(1.f);
    for (int i = 0; i < 100; ++i) resolution.AddFrame(40 * Ms);
    EXPECT_FLOAT_EQ(resolution.Scale(), 1.f);
    resolution.Fix(0.f);  // chosen again, from full size
    EXPECT_FALSE(resolution.IsFixed());
    for (int i = 0; i < 100; ++i) resolution.AddFrame(40 * Ms * resolution.Scale() * resolution.Scale());
    EXPECT_FLOAT_EQ(resolution.Scale(), DynamicResolution::MinScale);

    int w = 0, h = 0;
    DynamicResolution::ScaledSize(0.7f, 1280, 720, w, h);
    EXPECT_EQ(w, 896);
    EXPECT_EQ(h, 504);
    DynamicResolution::ScaledSize(0.5f, 1, 1, w, h);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
}

}  // namespace
