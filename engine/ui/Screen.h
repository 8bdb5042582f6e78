#pragma once

namespace engine {

// Size of the drawing surface in pixels. The window sets it; headless runs keep 1280x720.
class Screen {
public:
    static int Width();
    static int Height();
    // Sizes below 1 pixel are taken as 1.
    static void SetSize(int width, int height);
    // Whether the game fills the screen. Setting it asks the window to follow on its next frame
    // (headless runs only keep the flag); the window sets it when F11 switches.
    static bool FullScreen();
    static void SetFullScreen(bool fullScreen);
    static void ResetForTests();
};

}  // namespace engine
