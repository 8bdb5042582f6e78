#pragma once
#include <functional>
#include <string>

namespace engine {

// How the game window is opened and run.
struct WindowOptions {
    int Width = 1280;
    int Height = 720;
    std::string Title = "Hide & Seek";
    bool Fullscreen = false;  // F11 toggles it while running
    bool Hidden = false;      // no visible window (tests, screenshots without a display)
    // Stop after this many frames; -1 runs until the game quits or the window is closed.
    int Frames = -1;
    // Written as PNG from the last frame (`Frames`, or the first frame when Frames <= 0).
    // Screenshot runs step the game by 1/60 s per frame and do not wait between frames, so the
    // picture does not depend on the machine's speed.
    std::string ScreenshotPath;
    // > 0: the game steps by this many seconds every frame instead of the real time.
    double FixedDeltaTime = 0;
    // Do not wait for the target frame rate (measurements).
    bool Unpaced = false;
    // Wait for the GPU at the end of every frame and log the average frame rate at exit (measurements).
    bool MeasureFrameRate = false;
    bool DebugOverlay = false;  // F3 shows and hides it
    // The world is drawn at this share of the window's width and height (0.5 to 1) and
    // stretched; the interface always at full size. 0: chosen from the last frames' times, or
    // 1 in runs that write screenshots, so their pictures do not depend on the machine.
    float RenderScale = 0;
    // Called after each frame's game step, before drawing, with the frame's number from 1
    // (tests and measurements drive the game through it).
    std::function<void(int frame)> AfterStep;
    // Called before each frame's game step, once the window's events are in Input (a scripted
    // run feeds its own input here).
    std::function<void(int frame)> BeforeStep;
    // Asked after each frame is drawn: a path to write that frame to as PNG, or empty.
    std::function<std::string()> ScreenshotNow;
};

}  // namespace engine
