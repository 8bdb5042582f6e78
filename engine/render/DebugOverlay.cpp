/*
 * Averages frame times over half-second windows and shows them with the renderer's counts in a
 * small ImGui panel. AddFrame collects whether or not the panel is visible, so the figures are
 * ready when it opens. Draw only reads them, and belongs inside an ImGui frame.
 */
#include "engine/render/DebugOverlay.h"

#include <imgui.h>

#include <algorithm>

namespace engine {

void DebugOverlay::AddFrame(double realSeconds, double workSeconds) {
    _windowSeconds += realSeconds;
    _windowWork += workSeconds;
    ++_windowFrames;
    _windowMax = std::max(_windowMax, workSeconds);
    // Until the first half second is over, show the figures so far.
    if (_windowSeconds >= 0.5 || !_haveWindow) {
        // The rate uses real time, the milliseconds only work: 30 frames in 0.5 s with 0.15 s of
        // work give 60 fps and 5 ms.
        _fps = _windowSeconds > 0 ? _windowFrames / _windowSeconds : 0;
        _avgMs = _windowWork * 1000.0 / _windowFrames;
        _maxMs = _windowMax * 1000.0;
    }
    if (_windowSeconds >= 0.5) {
        // From here on the figures change only when a window completes, which keeps them readable.
        _haveWindow = true;
        _windowSeconds = 0;
        _windowWork = 0;
        _windowFrames = 0;
        _windowMax = 0;
    }
}

void DebugOverlay::Draw(const RenderStats& stats, size_t objectCount, int agents, int navPolygons, int width,
                        int height) const {
    if (!_visible) return;
    ImGui::SetNextWindowPos(ImVec2(8, 8));
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                             ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
    if (ImGui::Begin("##debug-overlay", nullptr, flags)) {
        ImGui::SetWindowFontScale(0.5f);
        ImGui::Text("%.0f fps", _fps);
        ImGui::Text("frame work %.2f ms (max %.2f)", _avgMs, _maxMs);
        ImGui::Text("objects %zu, agents %d", objectCount, agents);
        ImGui::Text("navigation mesh %d polygons (drawn)", navPolygons);
        ImGui::Text("figures %d, particles %d", stats.Figures, stats.Particles);
        ImGui::Text("drawn %d, culled %d, draw calls %d", stats.Objects, stats.Culled, stats.DrawCalls);
        ImGui::Text("shadows %d, outlined %d", stats.Shadows, stats.Outlined);
        ImGui::Text("%d x %d, world at %.0f %%", width, height, stats.Scale * 100.f);
    }
    // ImGui needs End after every Begin, even one that returned false, so it stays outside the if.
    ImGui::End();
}

}  // namespace engine
