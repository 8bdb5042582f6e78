#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextRun.h"

namespace engine {

// A label. Its text may carry colour tags (see RichText); the renderer draws Runs(), tools and
// tests read PlainText(). Texts are UTF-8.
class Text final : public Graphic {
public:
    std::string Value;  // "Text" in content files
    int FontSize = 32;
    TextAnchor Alignment = TextAnchor::MiddleCenter;
    bool SupportRichText = true;

    const std::string& GetText() const { return Value; }
    void SetText(std::string text) { Value = std::move(text); }

    // Styled runs of the text (one run of plain text when rich text is off).
    const std::vector<TextRun>& Runs() const;
    std::string PlainText() const;

    void Describe(DescribeList& out) const override;

private:
    mutable std::vector<TextRun> _runs;
    mutable std::string _parsedText;
    mutable engine::Color _parsedColor;
    mutable bool _parsedRich = false;
    mutable bool _parsed = false;
};

}  // namespace engine
