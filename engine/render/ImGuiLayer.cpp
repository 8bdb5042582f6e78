/*
 * Runs Dear ImGui from start-up to shutdown and through each frame. A frame goes NewFrame,
 * DrawWidgets, Render; _inFrame makes the last two do nothing outside that span, and _ready does
 * the same for all frame and event calls before a successful Init. The font library collects
 * glyphs at Init and again at the start of each frame.
 */
#include "engine/render/ImGuiLayer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/core/Log.h"
#include "engine/render/WidgetPainter.h"

namespace engine {

ImGuiLayer::~ImGuiLayer() { Shutdown(); }

bool ImGuiLayer::Init(SDL_Window* window, void* glContext, const std::string& assetsRoot, std::string& error) {
    Shutdown();
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written beside the program
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;  // the game decides about the cursor
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
        error = "ImGui SDL back-end failed to start";
        // _ready is still false here, so Shutdown would skip the clean-up; each failure path
        // undoes what has been started so far.
        ImGui::DestroyContext();
        return false;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        error = "ImGui OpenGL back-end failed to start";
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return false;
    }
    _fonts.RequireAssets(assetsRoot);
    _fonts.RequireAtlasIcons();
    _fonts.Build(*io.Fonts);
    _ready = true;
    return true;
}

void ImGuiLayer::Shutdown() {
    if (!_ready) return;
    // The back-ends go first, because their shutdown still uses the ImGui context.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    _ready = false;
    _inFrame = false;
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    if (_ready) ImGui_ImplSDL2_ProcessEvent(&event);
}

void ImGuiLayer::NewFrame() {
    if (!_ready) return;
    // This has to precede ImGui::NewFrame, which locks the font atlas until the frame ends.
    WidgetPainter::RequireGlyphs(_fonts);
    if (_fonts.NeedsBuild()) {
        _fonts.Build(*ImGui::GetIO().Fonts);
        // The rebuilt atlas places glyphs anew, so the old texture would no longer match their
        // coordinates.
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
        Log::Debug("Fonts: atlas rebuilt with ", _fonts.GlyphCount(), " extra glyphs");
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    _inFrame = true;
}

void ImGuiLayer::DrawWidgets(int width, int height) {
    if (!_ready || !_inFrame) return;
    WidgetPainter::Draw(*ImGui::GetBackgroundDrawList(), _fonts, width, height);
}

void ImGuiLayer::Render() {
    if (!_ready || !_inFrame) return;
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    _inFrame = false;
}

}  // namespace engine
