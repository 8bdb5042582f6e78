#include "engine/render/DebugOverlay.h"

#include <imgui.h>

#include <algorithm>

namespace engine {

void DebugOverlay::AddFrame(double seconds) {
    _windowSeconds += seconds;
    ++_windowFrames;
    _windowMax = std::max(_windowMax, seconds);
    if (_windowSeconds >= 0.5) {
        _fps = _windowFrames / _windowSeconds;
        _avgMs = _windowSeconds * 1000.0 / _windowFrames;
        _maxMs = _windowMax * 1000.0;
        _windowSeconds = 0;
        _windowFrames = 0;
        _windowMax = 0;
    }
}

void DebugOverlay::Draw(const RenderStats& stats, size_t objectCount, int width, int height) const {
    if (!_visible) return;
    ImGui::SetNextWindowPos(ImVec2(8, 8));
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                             ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
    if (ImGui::Begin("##debug-overlay", nullptr, flags)) {
        ImGui::SetWindowFontScale(0.5f);
        ImGui::Text("%.0f fps", _fps);
        ImGui::Text("frame %.2f ms (max %.2f)", _avgMs, _maxMs);
        ImGui::Text("objects %zu", objectCount);
        ImGui::Text("drawn %d, culled %d, draw calls %d", stats.Objects, stats.Culled, stats.DrawCalls);
        ImGui::Text("shadows %d, outlined %d", stats.Shadows, stats.Outlined);
        ImGui::Text("%d x %d", width, height);
    }
    ImGui::End();
}

}  // namespace engine
