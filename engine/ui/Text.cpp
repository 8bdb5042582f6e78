/*
 * Turns a label's source text into the styled runs that get drawn. The setters record how Value
 * was made, ShownText picks the matching translation, and Runs parses the result and caches it.
 * PlainText and Describe read through Runs, so they see the same text without its tags.
 */
#include "engine/ui/Text.h"

#include "engine/i18n/Translation.h"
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

void Text::SetFormat(std::string format, std::vector<std::string> arguments) {
    // Fill has to run before format and arguments are moved away.
    Value = Translation::Fill(format, arguments);
    _kind = Kind::Format;
    _kindValue = Value;
    _format = std::move(format);
    _arguments = std::move(arguments);
    // Needed even if Value stays equal: the cache check compares Value, not its kind or format.
    _parsed = false;
}

void Text::SetVerbatim(std::string text) {
    Value = std::move(text);
    _kind = Kind::Verbatim;
    _kindValue = Value;
    _format.clear();
    _arguments.clear();
    _parsed = false;
}

std::string Text::ShownText() const {
    // A Value assigned since the last SetFormat or SetVerbatim no longer matches _kindValue, so
    // the old kind is ignored.
    Kind kind = _kindValue == Value ? _kind : Kind::Translated;
    switch (kind) {
        case Kind::Format:
            return Translation::Format(_format, _arguments);
        case Kind::Verbatim:
            return Value;
        default:
            return Translation::Translate(Value);
    }
}

// The reference is to the cache, whose contents change at the next reparse.
const std::vector<TextRun>& Text::Runs() const {
    // Parsed again only when something it depends on changed (labels are drawn every frame).
    if (!_parsed || _parsedText != Value || _parsedGeneration != Translation::Generation() ||
        !(_parsedColor == Color) || _parsedRich != SupportRichText) {
        std::string shown = ShownText();
        if (SupportRichText) {
            _runs = engine::RichText::Parse(shown, Color);
        } else {
            _runs.clear();
            // Empty text gives no runs, as it does with rich text.
            if (!shown.empty()) _runs.push_back({shown, Color});
        }
        _parsedText = Value;
        _parsedGeneration = Translation::Generation();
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
