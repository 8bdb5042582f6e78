#include "engine/ui/Text.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RichText.h"

namespace engine {

REGISTER_COMPONENT(Text, [](auto& f) {
    f.Field("Color", &Text::Color)
        .Field("RaycastTarget", &Text::RaycastTarget)
        .Field("Text", &Text::Value)
        .Field("FontSize", &Text::FontSize)
        .Field("Alignment", &Text::Alignment)
        .Field("RichText", &Text::SupportRichText);
});

const std::vector<TextRun>& Text::Runs() const {
    // Parsed again only when something it depends on changed (labels are drawn every frame).
    if (!_parsed || _parsedText != Value || !(_parsedColor == Color) || _parsedRich != SupportRichText) {
        if (SupportRichText) {
            _runs = engine::RichText::Parse(Value, Color);
        } else {
            _runs.clear();
            if (!Value.empty()) _runs.push_back({Value, Color});
        }
        _parsedText = Value;
        _parsedColor = Color;
        _parsedRich = SupportRichText;
        _parsed = true;
    }
    return _runs;
}

std::string Text::PlainText() const {
    std::string out;
    for (const TextRun& r : Runs()) out += r.Text;
    return out;
}

void Text::Describe(DescribeList& out) const { out.emplace_back("text", PlainText()); }

}  // namespace engine
