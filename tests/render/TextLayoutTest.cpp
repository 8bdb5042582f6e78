/*
 * Checks how TextLayout breaks text into lines, aligns it in a box and places the caret, with no
 * font or window involved. Measure makes a code point as wide as the text size, so expected
 * positions can be worked out by hand. Lay sends one white run through the layout at size 10 and
 * scale 1, and Lines joins the placed pieces back into strings for the wrap cases to compare.
 */
#include <gtest/gtest.h>

#include "engine/render/detail/TextLayout.h"
#include "engine/ui/Utf8.h"

using namespace engine;

namespace {

// Every code point is as wide as the text size: easy sums.
float Measure(std::string_view text, float size) { return static_cast<float>(Utf8::CountCodePoints(text)) * size; }

// A change of Y starts a new line, so this only suits pieces of one size: mixed sizes on a line
// have different Y values. The first piece must not sit at -1, or back() would run on an empty
// vector.
std::vector<std::string> Lines(const TextLayoutResult& r) {
    std::vector<std::string> lines;
    float y = -1;
    for (const PlacedText& p : r.Pieces) {
        if (p.Y != y) lines.emplace_back();
        y = p.Y;
        lines.back() += p.Text;
    }
    return lines;
}

TextLayoutResult Lay(const std::string& text, float width, TextAnchor anchor = TextAnchor::UpperLeft) {
    return TextLayout::Layout({{text, Color::White()}}, 10, 1, width, 100, anchor, true, Measure);
}

struct WrapCase {
    const char* Name;
    const char* Text;
    float Width;
    std::vector<std::string> Expected;
    friend void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.Name; }
};

class TextWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrapTest, BreaksWhereTheTextAllows) {
    EXPECT_EQ(Lines(Lay(GetParam().Text, GetParam().Width)), GetParam().Expected);
}

// At 10 units a code point, width 90 holds nine: "spin the" takes eight and "wheel" moves down.
// Width 40 holds four, so "go 免" fits and "费" wraps.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrapTest,
    ::testing::Values(WrapCase{"FitsOnOneLine", "spin now", 100, {"spin now"}},
                      WrapCase{"WrapsAtSpacesDroppingThem", "spin the wheel", 90, {"spin the", "wheel"}},
                      WrapCase{"ChineseBreaksBetweenCharacters", "免费转盘每天一次", 50, {"免费转盘每", "天一次"}},
                      WrapCase{"NewlinesAlwaysBreak", "a\nb", 100, {"a", "b"}},
                      WrapCase{"LongWordIsCut", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
                      WrapCase{"MixedScripts", "go 免费", 40, {"go 免", "费"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TextLayout, AlignsLinesAndPlacesTheCaretAfterTheText) {
    TextLayoutResult centre = Lay("ab", 100, TextAnchor::MiddleCenter);
    ASSERT_EQ(centre.Pieces.size(), 1u);
    EXPECT_FLOAT_EQ(centre.Pieces[0].X, 40);  // (100 - 20) / 2
    EXPECT_FLOAT_EQ(centre.Pieces[0].Y, 45);  // (100 - 10) / 2
    // The text starts at 40 and is 20 wide, so its end is at 60.
    EXPECT_FLOAT_EQ(centre.Caret.x, 60);
    TextLayoutResult right = Lay("ab", 100, TextAnchor::LowerRight);
    EXPECT_FLOAT_EQ(right.Pieces[0].X, 80);
    EXPECT_FLOAT_EQ(right.Pieces[0].Y, 90);
    // An empty field still has a line for the caret.
    TextLayoutResult empty = Lay("", 100, TextAnchor::MiddleLeft);
    EXPECT_TRUE(empty.Pieces.empty());
    EXPECT_FLOAT_EQ(empty.Caret.x, 0);
    EXPECT_FLOAT_EQ(empty.CaretHeight, 10);
}

TEST(TextLayout, RunsKeepTheirColoursAndSizesScale) {
    std::vector<TextRun> runs{{"red ", {1, 0, 0, 1}}, {"big", {0, 1, 0, 1}, false, false, 20}};
    TextLayoutResult r = TextLayout::Layout(runs, 10, 2, 1000, 100, TextAnchor::UpperLeft, true, Measure);
    ASSERT_EQ(r.Pieces.size(), 2u);
    EXPECT_EQ(r.Pieces[0].Color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(r.Pieces[0].Size, 20);  // base 10 at scale 2
    // A run's own size replaces the base size and is scaled too: 20 x 2 = 40.
    EXPECT_FLOAT_EQ(r.Pieces[1].Size, 40);
    // The first run has four code points, counting the trailing space, each 20 wide.
    EXPECT_FLOAT_EQ(r.Pieces[1].X, 80);
    // Smaller text sits on the bottom of the line.
    EXPECT_FLOAT_EQ(r.Pieces[0].Y, 20);
    // The taller piece sets the line height to 40 and starts at its top; the smaller one starts at
    // 40 - 20 = 20.
    EXPECT_FLOAT_EQ(r.Pieces[1].Y, 0);
}

}  // namespace
