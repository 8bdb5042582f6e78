#pragma once
#include "engine/window/WindowOptions.h"

using engine::WindowOptions;

// Runs the game in a window until it quits (or for options.Frames frames) and returns the
// process exit code: 0, or 1 when no window or GL context could be had or a screenshot asked for
// was not written (the reason is logged). Call it after the assets, the data folder and the first
// scene are set up, in place of the headless frame loop:
//
//   WindowOptions window;
//   window.Frames = cl.Frames;                 // --frames N
//   window.ScreenshotPath = cl.Screenshot;     // --screenshot FILE
//   window.Fullscreen = cl.Fullscreen;         // if the command line offers it
//   int code = RunWindowed(window);
//
// The window never opens in headless runs: only this function starts SDL video and GL.
int RunWindowed(const WindowOptions& options);
