/*
 * Turns styled runs into placed pieces of text in three passes. Tokenize splits the runs into
 * words, spaces and breaks; Layout measures these and packs them into lines, cutting overlong
 * words with SplitWord; a last pass aligns the lines in the box and joins neighbours of equal
 * style. Sizes become pixels in the first pass, so width, height and the measure function must use
 * pixels too.
 */
#include "engine/render/detail/TextLayout.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace engine {
namespace {

enum class TokenKind { Word,
                       Space,
                       Break };

// Run is an index into the caller's runs, from which colour and boldness are read at the end.
// Width stays 0 until Layout or SplitWord measures the text.
struct Token {
    TokenKind Kind;
    size_t Run;
    std::string Text;
    float Size;
    float Width = 0;
};

// CJK and other wide scripts break between any two characters.
bool BreaksAnywhere(char32_t cp) { return cp >= 0x2E80; }

// Words do not join across runs: inWord starts false for each, so "ab" in one colour followed by
// "cd" in another gives two tokens, and a line may wrap between them.
std::vector<Token> Tokenize(const std::vector<TextRun>& runs, float baseSize, float scale) {
    std::vector<Token> tokens;
    for (size_t r = 0; r < runs.size(); ++r) {
        float size = (runs[r].Size > 0 ? static_cast<float>(runs[r].Size) : baseSize) * scale;
        std::string_view text = runs[r].Text;
        size_t pos = 0;
        char32_t cp = 0;
        bool inWord = false;
        while (pos < text.size()) {
            size_t start = pos;
            if (!Utf8::Next(text, pos, cp)) continue;
            std::string_view ch = text.substr(start, pos - start);
            if (cp == '\n') {
                tokens.push_back({TokenKind::Break, r, "", size});
                inWord = false;
            } else if (cp == ' ' || cp == '\t') {
                tokens.push_back({TokenKind::Space, r, " ", size});
                inWord = false;
            } else if (BreaksAnywhere(cp)) {
                tokens.push_back({TokenKind::Word, r, std::string(ch), size});
                inWord = false;
            } else if (inWord) {
                tokens.back().Text += ch;
            } else {
                tokens.push_back({TokenKind::Word, r, std::string(ch), size});
                inWord = true;
            }
        }
    }
    return tokens;
}

// Cuts a word wider than the line into pieces that fit, between code points.
std::vector<Token> SplitWord(const Token& word, float width, const TextLayout::Measure& measure) {
    std::vector<Token> parts;
    Token current{TokenKind::Word, word.Run, "", word.Size};
    size_t pos = 0;
    char32_t cp = 0;
    while (pos < word.Text.size()) {
        size_t start = pos;
        if (!Utf8::Next(word.Text, pos, cp)) continue;
        std::string next = current.Text + word.Text.substr(start, pos - start);
        // A piece takes at least one character even if that alone is wider than the line, so no
        // empty piece is made. With 10 px characters and a width of 25, "abcde" gives "ab", "cd"
        // and "e".
        if (!current.Text.empty() && measure(next, word.Size) > width) {
            current.Width = measure(current.Text, current.Size);
            parts.push_back(current);
            current.Text = word.Text.substr(start, pos - start);
        } else {
            current.Text = std::move(next);
        }
    }
    if (!current.Text.empty()) {
        current.Width = measure(current.Text, current.Size);
        parts.push_back(current);
    }
    return parts;
}

struct Line {
    std::vector<Token> Tokens;
    float Width = 0;
    float Height = 0;
};

}  // namespace

TextLayoutResult TextLayout::Layout(const std::vector<TextRun>& runs, float baseSize, float scale, float width,
                                    float height, TextAnchor alignment, bool wrap, const Measure& measure) {
    TextLayoutResult result;
    std::vector<Token> tokens = Tokenize(runs, baseSize, scale);
    for (Token& t : tokens)
        if (t.Kind != TokenKind::Break) t.Width = measure(t.Text, t.Size);

    // Starting with one line gives empty text a caret and a line count of 1.
    std::vector<Line> lines(1);
    float emptyHeight = baseSize * scale;
    auto newLine = [&] { lines.emplace_back(); };
    auto place = [&](const Token& t) {
        Line& line = lines.back();
        line.Tokens.push_back(t);
        line.Width += t.Width;
        line.Height = std::max(line.Height, t.Size);
    };
    for (const Token& t : tokens) {
        if (t.Kind == TokenKind::Break) {
            // A line that is still empty takes the size of the run holding the break, so blank
            // lines in large text stay tall.
            if (lines.back().Height == 0) lines.back().Height = t.Size;
            newLine();
            continue;
        }
        Line& line = lines.back();
        if (t.Kind == TokenKind::Space) {
            // With wrapping on, spaces at the start of a line are dropped, also after a line
            // break.
            if (!wrap || !line.Tokens.empty()) place(t);
            continue;
        }
        if (wrap && width > 0 && line.Width + t.Width > width) {
            // Spaces at the end of a wrapped line take no room.
            while (!line.Tokens.empty() && line.Tokens.back().Kind == TokenKind::Space) {
                line.Width -= line.Tokens.back().Width;
                line.Tokens.pop_back();
            }
            // Do not use `line` after this: newLine may move the lines in memory, which is why
            // place looks up lines.back() again.
            if (!line.Tokens.empty()) newLine();
            if (t.Width > width) {
                std::vector<Token> parts = SplitWord(t, width, measure);
                for (size_t i = 0; i < parts.size(); ++i) {
                    if (i > 0) newLine();
                    place(parts[i]);
                }
                continue;
            }
        }
        place(t);
    }

    float total = 0;
    for (Line& line : lines) {
        if (line.Height == 0) line.Height = emptyHeight;
        total += line.Height;
    }
    int column = static_cast<int>(alignment) % 3;  // left, centre, right
    int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    // Alignment 5 is column 2, row 1. Two 20 px lines in a box 100 px high then start at y = 30;
    // text taller than the box gets a negative y and overflows evenly at both ends.
    float y = row == 0 ? 0.f : row == 1 ? (height - total) * 0.5f
                                        : height - total;
    for (const Line& line : lines) {
        float x = column == 0 ? 0.f : column == 1 ? (width - line.Width) * 0.5f
                                                  : width - line.Width;
        for (const Token& t : line.Tokens) {
            const TextRun& run = runs[t.Run];
            // Baselines line up: smaller text sits on the bottom of the line.
            float top = y + (line.Height - t.Size);
            if (!result.Pieces.empty()) {
                PlacedText& last = result.Pieces.back();
                // Joins a token to the piece before it when style, top and edge match, so a line
                // of one style becomes a single piece. The 0.01 absorbs rounding in the summed
                // widths.
                if (last.Size == t.Size && last.Color == run.Color && last.Bold == run.Bold && last.Y == top &&
                    std::abs(last.X + last.Width - x) < 0.01f) {
                    last.Text += t.Text;
                    last.Width += t.Width;
                    x += t.Width;
                    continue;
                }
            }
            result.Pieces.push_back({t.Text, run.Color, t.Size, run.Bold, x, top, t.Width});
            x += t.Width;
        }
        // Overwritten for each line, so the end of the last one remains.
        result.Caret = {x, y};
        result.CaretHeight = line.Height;
        y += line.Height;
    }
    result.Lines = static_cast<int>(lines.size());
    return result;
}

}  // namespace engine
