#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextRun.h"

namespace engine {

// A stretch of one run placed on a line: top-left corner in the box (pixels, y down).
struct PlacedText {
    std::string Text;
    engine::Color Color;
    float Size = 0;
    bool Bold = false;
    float X = 0, Y = 0, Width = 0;
};

struct TextLayoutResult {
    std::vector<PlacedText> Pieces;
    Vector2 Caret{0, 0};  // where the next character would go (top of its line)
    float CaretHeight = 0;
    int Lines = 0;
};

// Lays styled runs out in a box: line breaks at '\n', word wrap at spaces and between CJK
// characters (a word wider than the box is cut between characters), each line aligned.
// The measure function gives the advance of a text at a pixel size; no font needed here.
class TextLayout {
public:
    using Measure = std::function<float(std::string_view text, float size)>;
    // `scale` turns run sizes (canvas units) into pixels; runs of size 0 use `baseSize`.
    static TextLayoutResult Layout(const std::vector<TextRun>& runs, float baseSize, float scale, float width,
                                   float height, TextAnchor alignment, bool wrap, const Measure& measure);
};

}  // namespace engine
