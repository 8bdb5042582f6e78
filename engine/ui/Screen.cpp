/*
 * Keeps one surface size and one full-screen flag for the whole program. The setters only store,
 * so code that must react to a change has to read the values again.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

namespace engine {
namespace {
constexpr int DefaultWidth = 1280, DefaultHeight = 720;
int width = DefaultWidth, height = DefaultHeight;
bool fullScreen = false;
}  // namespace

int Screen::Width() { return width; }
int Screen::Height() { return height; }
void Screen::SetSize(int w, int h) {
    width = std::max(1, w);
    height = std::max(1, h);
}
bool Screen::FullScreen() { return fullScreen; }
void Screen::SetFullScreen(bool f) { fullScreen = f; }
void Screen::ResetForTests() {
    SetSize(DefaultWidth, DefaultHeight);
    fullScreen = false;
}

}  // namespace engine
