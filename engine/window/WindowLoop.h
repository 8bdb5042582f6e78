#pragma once
#include <vector>

#include "engine/render/SceneRenderer.h"
#include "engine/window/WindowOptions.h"

namespace engine {

struct WindowRunStats {
    int Frames = 0;
    double Seconds = 0;  // wall time of the frames, first to last
    RenderStats LastFrame;
    bool ScreenshotWritten = false;
    // With MeasureFrameRate: each frame's time from its start to the end of its swap, in ms.
    std::vector<double> FrameMilliseconds;
    std::vector<float> FrameScales;  // and the share of the window's size the world was drawn at
    int AdCardFrames = 0;            // frames that showed the ad card
    int SaveNoticeFrames = 0;        // frames that showed "progress is not being saved"
    // How the window was left, for the player's settings: full screen or not, and the size of the
    // window when it last was not full screen.
    bool EndedFullscreen = false;
    int WindowedWidth = 0;
    int WindowedHeight = 0;
};

// Runs the game in a window: each frame pumps the window's events into Input and the
// application events, steps the player loop by the real frame time, draws the scene and the
// widgets, swaps, and waits for the target frame rate (Application::TargetFrameRate, 60 when
// unset). While an ad stand-in is on screen its card covers everything and takes every press
// and key; its close button (or Escape) closes it once it may be closed. F3 shows the debug
// overlay with the navigation mesh. While the preference store cannot save, a notice says so at
// the top, over everything. Nothing here runs headless: only this opens SDL video or
// touches GL.
class WindowLoop {
public:
    // 0 on a normal end; 1 when the window or GL could not be started, or a screenshot was asked
    // for and not written (cannot write the file, or the game quit first); the reason is logged.
    static int Run(const WindowOptions& options);
    static const WindowRunStats& LastRun();
};

}  // namespace engine
