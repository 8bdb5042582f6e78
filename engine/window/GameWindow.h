#pragma once
#include <string>

#include "engine/render/ShaderSources.h"
#include "engine/window/WindowOptions.h"

struct SDL_Window;

namespace engine {

// The SDL window with its GL context (3.3 core, or ES 3.0), depth and stencil, vsync off.
class GameWindow {
public:
    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // False with the reason in `error` (no video driver, no GL).
    bool Open(const WindowOptions& options, ShaderApi api, std::string& error);
    void Close();
    bool IsOpen() const { return _window != nullptr; }

    SDL_Window* Handle() const { return _window; }
    void* GlContext() const { return _context; }
    ShaderApi Api() const { return _api; }
    void DrawableSize(int& width, int& height) const;
    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    void Swap();

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    ShaderApi _api = ShaderApi::Gl33;
};

}  // namespace engine
