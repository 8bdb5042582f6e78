/*
 * Draws one centred, wrapped line of white text on a red rounded box near the top of the window,
 * into a draw list the caller supplies.
 */
#include "engine/render/SaveNoticePainter.h"

#include <imgui.h>

#include <algorithm>

namespace engine {

std::string SaveNoticePainter::Text(const std::string& problem) { return "progress is not being saved: " + problem; }

void SaveNoticePainter::Draw(ImDrawList& list, ImFont* font, const std::string& problem, int width, int height) {
    if (!font || width <= 0 || height <= 0 || problem.empty()) return;
    const float w = static_cast<float>(width);
    // Sizes are laid out for a height of 720: at 1080 s is 1.5 and the text is 27 pixels high.
    const float s = std::max(static_cast<float>(height), 1.f) / 720.f;
    const float size = 18.f * s, pad = 8.f * s;
    const float wrap = std::min(w - 4 * pad, 900.f * s);
    const std::string text = Text(problem);
    // Measured with the size and wrap AddText gets below, or the box would not fit the text.
    const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, wrap, text.c_str());
    const float x = (w - extent.x) * 0.5f, y = 10.f * s;
    list.AddRectFilled(ImVec2(x - pad, y - pad * 0.6f), ImVec2(x + extent.x + pad, y + extent.y + pad * 0.6f),
                       IM_COL32(150, 24, 24, 230), 6.f * s);
    list.AddText(font, size, ImVec2(x, y), IM_COL32(255, 255, 255, 255), text.c_str(), nullptr, wrap);
}

}  // namespace engine
