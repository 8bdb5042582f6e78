#pragma once
#include <string>

#include "engine/window/WindowOptions.h"

// `hideseek --script FILE [--window]`: plays the steps of FILE from the first scene on, headless
// (1/60 s frames as fast as they go) or in the window (the window's loop, 1/60 s per frame).
// Expects the first scene loaded. Returns the exit code: 0 when every step was played, else the
// code of the step that failed (ScriptRunner's codes), with the reason on stderr.
int RunScript(const std::string& file, bool window, engine::WindowOptions windowOptions);
