#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextRun.h"

namespace engine {

// A label. Its text may carry colour tags (see RichText); the renderer draws Runs(), tools and
// tests read PlainText(). Texts are UTF-8.
//
// Value is always the game's own text; what is shown is its translation in the current language
// (Translation), so content and code keep writing the source texts. A text built in code from
// words and values is set with SetFormat, so that the words are translated and the values are
// not; a player's or a rival's name is set with SetVerbatim and shown as it is.
class Text final : public Graphic {
public:
    std::string Value;  // "Text" in content files
    int FontSize = 32;
    TextAnchor Alignment = TextAnchor::MiddleCenter;
    bool SupportRichText = true;

    const std::string& GetText() const { return Value; }
    void SetText(std::string text) { Value = std::move(text); }
    // Value becomes `format` with its "{}" filled in order; shown, the format is translated.
    void SetFormat(std::string format, std::vector<std::string> arguments);
    void SetVerbatim(std::string text);
    // The text as shown, colour tags included.
    std::string ShownText() const;

    // Styled runs of the shown text (one run of plain text when rich text is off).
    const std::vector<TextRun>& Runs() const;
    std::string PlainText() const;

    void Describe(DescribeList& out) const override;

private:
    enum class Kind { Translated,
                      Format,
                      Verbatim };
    // What SetFormat or SetVerbatim made of Value; a Value changed since then is translated whole.
    Kind _kind = Kind::Translated;
    std::string _kindValue;
    std::string _format;
    std::vector<std::string> _arguments;

    mutable unsigned _parsedGeneration = 0;
    mutable std::vector<TextRun> _runs;
    mutable std::string _parsedText;
    mutable engine::Color _parsedColor;
    mutable bool _parsedRich = false;
    mutable bool _parsed = false;
};

}  // namespace engine
