#pragma once
#include <functional>
#include <string>

namespace engine {

// Process-wide settings and events of the running program.
class Application {
public:
    static int TargetFrameRate();  // frames per second the window paces to; <= 0: unpaced
    static void SetTargetFrameRate(int fps);
    static bool IsHeadless();
    static void SetHeadless(bool headless);
    static void Quit();
    static bool IsQuitRequested();
    static void ClearQuit();
    static const std::string& DataPath();  // the data folder (preferences, logs, SDK files)
    static void SetDataPath(const std::string& path);
    // The project's version ("0.1"), the commit it was built from ("" outside git; "-dirty" when
    // tracked files differed from it), and both as one line: "0.1 (3f2c9a1b0d4e)".
    static std::string Version();
    static std::string BuildCommit();
    static std::string VersionLine();

    // The app went to the background (true) or came back (false). Safe from any thread: the
    // components hear it on the main thread through OnApplicationPause.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void AddPauseListener(std::function<void(bool)> listener);
    static void ClearListeners();
};

}  // namespace engine
