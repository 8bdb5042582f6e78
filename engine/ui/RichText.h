#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/TextRun.h"

namespace engine {

// The markup of text widgets: <color=#rrggbb>, <color=#rrggbbaa>, <color=red> (a short list of
// names), <b>, <i> and <size=N>, each closed by its </tag>; tags nest. What is not a well-formed
// known tag is text: unknown tags, a closing tag that does not close the innermost open one, a
// colour that cannot be read. A tag left open runs to the end of the text.
namespace RichText {

// Runs in order; a tag's colour keeps the widget colour's alpha, so fading a label fades all of it.
std::vector<TextRun> Parse(std::string_view text, Color baseColor);
// "#rgb", "#rrggbb", "#rrggbbaa" or a colour name; false when it is none of those.
bool ParseColor(std::string_view value, Color& out);

}  // namespace RichText

}  // namespace engine
