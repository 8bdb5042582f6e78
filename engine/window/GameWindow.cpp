/*
 * Opens one SDL window with a GL context made current on the calling thread, and takes both down
 * again. Open acquires the video subsystem, the window and the context in that order, and a
 * failure undoes what came before it, so the object is either fully open or holds nothing. Close
 * releases them in the opposite order. A null `_window` means closed: drawing size, full screen
 * and swap calls then do nothing or report zero or false.
 */
#include "engine/window/GameWindow.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

GameWindow::~GameWindow() { Close(); }

// Closes an earlier window first, so it may be called again on an open object.
bool GameWindow::Open(const WindowOptions& options, ShaderApi api, std::string& error) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return false;
    }
    _api = api;
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both; the reset drops values left by an earlier Open.
    SDL_GL_ResetAttributes();
    bool es = api == ShaderApi::Es30;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // outlines

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (options.Hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(options.Width, 1), std::max(options.Height, 1), flags);
    if (!_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        error = std::string("cannot create an ") + (es ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                " context: " + SDL_GetError();
        SDL_DestroyWindow(_window);
        _window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    // Pacing is ours (the target frame rate), not the display's.
    SDL_GL_SetSwapInterval(0);
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    Log::Info("Window: ", SDL_GetCurrentVideoDriver(), " video, ", w, "x", h, options.Fullscreen ? " full screen" : "",
              ", ", es ? "OpenGL ES 3.0" : "OpenGL 3.3 core", " context");
    return true;
}

void GameWindow::Close() {
    // A second call returns here, so the video subsystem is quit once for each successful Open.
    if (!_window) return;
    if (_context) SDL_GL_DeleteContext(_context);
    _context = nullptr;
    SDL_DestroyWindow(_window);
    _window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GameWindow::DrawableSize(int& width, int& height) const {
    width = height = 0;
    if (_window) SDL_GL_GetDrawableSize(_window, &width, &height);
}

bool GameWindow::IsFullscreen() const {
    // The desktop full-screen flag contains the plain full-screen bit, so testing for non-zero
    // matches either mode.
    return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GameWindow::SetFullscreen(bool fullscreen) {
    if (!_window) return;
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning("Window: cannot switch full screen: ", SDL_GetError());
}

void GameWindow::Swap() {
    if (_window) SDL_GL_SwapWindow(_window);
}

}  // namespace engine
