#pragma once
#include <string>

#include "engine/render/FontLibrary.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// Dear ImGui on the window: its SDL and OpenGL 3 back-ends and the widget font.
// Widgets and the debug overlay queue draw lists between NewFrame and Render.
class ImGuiLayer {
public:
    ImGuiLayer() = default;
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    bool Init(SDL_Window* window, void* glContext, const std::string& assetsRoot, std::string& error);
    void Shutdown();
    bool IsReady() const { return _ready; }

    void ProcessEvent(const SDL_Event& event);
    FontLibrary& Fonts() { return _fonts; }
    // Gathers the glyphs of the visible texts and rebuilds the atlas when some are new, so
    // they show in this very frame.
    void NewFrame();
    // Queues the widget trees behind every ImGui window (call between NewFrame and Render).
    void DrawWidgets(int width, int height);
    void Render();

private:
    bool _ready = false;
    bool _inFrame = false;
    FontLibrary _fonts;
};

}  // namespace engine
