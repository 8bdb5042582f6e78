#pragma once

struct ImDrawList;
struct ImFont;

namespace engine {

class FontLibrary;

// Draws the widget trees with ImGui draw lists: world-space canvases (labels over characters)
// first, then the screen layers from the bottom up. Images are their sprite's shape and colour
// (there is no bitmap art) with bar and radial fills, or the picture the sprite names once the
// window's PictureRenderer has drawn it; texts are laid out with their colour runs;
// a pressed button's graphic darkens; a focused text field shows a blinking caret.
class WidgetPainter {
public:
    // Before the ImGui frame: makes sure every visible text's glyphs are in the atlas.
    static void RequireGlyphs(FontLibrary& fonts);
    static void Draw(ImDrawList& list, const FontLibrary& fonts, int screenWidth, int screenHeight);
};

}  // namespace engine
