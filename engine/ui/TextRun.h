#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

// A stretch of text drawn in one style.
struct TextRun {
    std::string Text;
    engine::Color Color;
    bool Bold = false;
    bool Italic = false;
    int Size = 0;  // 0: the widget's own font size
    bool operator==(const TextRun&) const = default;
};

}  // namespace engine
