#pragma once
#include <array>
#include <deque>

namespace engine {

// Picks the share of the window's size the world is drawn at, from how long the last frames took.
// A software rasteriser pays per pixel, so a busy machine gets fewer world pixels instead of
// late frames; the interface is always drawn at the window's own size.
//
// The scale moves in steps between MinScale and MaxScale. It drops when the middle of the last
// few frames runs past DropAt of the frame period, and rises only when the frame would stay
// below RiseAt even with the extra pixels, so it settles instead of swinging. Stretching a
// smaller picture onto the window costs something of its own (on a software rasteriser, about
// as much as the pixels it saves at a small step), so what each scale really cost is kept: a
// scale that turned out no faster than a larger one is left again for the larger one, and is
// not tried again until that figure is old. When even the smaller scale stays slow for long,
// full size is tried again, in case what made it slow has passed.
class DynamicResolution {
public:
    static constexpr float MinScale = 0.5f;
    static constexpr float MaxScale = 1.f;
    static constexpr float Step = 0.1f;
    static constexpr int Levels = 6;  // MaxScale down to MinScale in Steps
    static constexpr double DropAt = 0.8;
    static constexpr int DropWindow = 5;  // frames whose median is judged
    static constexpr double RiseAt = 0.7;
    static constexpr int RiseWait = 30;  // frames at one scale before it may rise
    // A scale must save this share of the frame over the next larger one to be worth keeping.
    static constexpr double WorthKeeping = 0.08;
    static constexpr int ForgetAfter = 600;  // frames after which a scale's cost is measured again
    // Frames longer than this many periods are hitches (a load, a new font atlas): they say
    // nothing about what pixels cost and are left out.
    static constexpr double HitchAt = 4.0;

    // `periodSeconds`: the frame period aimed at (1/60 s for 60 frames per second).
    explicit DynamicResolution(double periodSeconds = 1.0 / 60.0);

    // A fixed scale (screenshots, tests): > 0 holds it there (clamped to the range); 0 lets
    // the frame times choose again, from full size.
    void Fix(float scale);
    bool IsFixed() const { return _fixed; }
    void SetPeriod(double periodSeconds) { _period = periodSeconds; }

    // Adds one frame's working time (seconds, the waits between frames left out) and returns
    // the scale for the next frame.
    float AddFrame(double seconds);
    float Scale() const { return _scale; }
    // The size to draw at for a window of `width` x `height` (at least 1 x 1).
    static void ScaledSize(float scale, int width, int height, int& scaledWidth, int& scaledHeight);

private:
    static float ScaleOf(int level) { return MaxScale - Step * static_cast<float>(level); }
    void MoveTo(int level);
    double Quantile(int frames, double q) const;  // of the last `frames` frame times
    bool Known(int level) const { return _age[level] >= 0; }
    // The level to go to from a frame that takes `seconds` at the current one, or the current.
    int LevelBelow(double seconds) const;

    double _period;
    int _level = 0;
    float _scale = MaxScale;
    bool _fixed = false;
    std::deque<double> _recent;  // the last frames at this scale, oldest first (at most RiseWait)
    int _framesAtScale = 0;
    std::array<double, Levels> _cost{};  // the median frame last seen at each level
    std::array<int, Levels> _age{};      // frames since then (-1: not seen)
};

}  // namespace engine
