/*
 * Loads a script and plays it either headless or through the window loop's callbacks, then reports
 * one status: its message on stderr, its code to the caller.
 */
#include "app/ScriptMode.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/WindowRunner.h"
#include "app/script/ScriptRunner.h"
#include "engine/core/Application.h"

int RunScript(const std::string& file, bool window, engine::WindowOptions windowOptions) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "hideseek: cannot read the script \"" << file << "\"\n";
        return ScriptRunner::BadStep;
    }
    std::ostringstream text;
    text << in.rdbuf();
    ScriptRunner runner;
    ScriptStatus status = runner.Load(text.str(), file);
    if (status.Ok()) {
        if (window) {
            runner.SetWindowed(true);
            windowOptions.FixedDeltaTime = ScriptRunner::FrameSeconds;  // the same frames as headless
            // The callbacks hold runner by reference, which works because RunWindowed returns
            // before runner goes out of scope.
            windowOptions.BeforeStep = [&runner](int) { runner.BeforeFrame(); };
            windowOptions.AfterStep = [&runner](int) {
                runner.AfterFrame();
                if (runner.IsDone()) engine::Application::Quit();
            };
            windowOptions.ScreenshotNow = [&runner] { return runner.TakeScreenshotRequest(); };
            const int code = RunWindowed(windowOptions);
            status = runner.Status();
            // The script's own failure comes first. A window closed early replaces only a good
            // status, and the window's exit code counts only if both earlier checks found nothing.
            if (status.Ok() && !runner.IsDone()) status = {ScriptRunner::GameQuit, "the window closed before the script ended"};
            if (status.Ok() && code != 0) status = {code, "the window failed"};
        } else {
            status = runner.RunHeadless();
        }
    }
    if (!status.Ok()) std::cerr << "hideseek: " << status.Message << "\n";
    return status.Code;
}
