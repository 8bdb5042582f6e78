/*
 * Checks how tagged text is split into styled runs, first on the parser alone and then through a
 * label in a scene. The table test feeds each string to RichText::Parse with white as the base
 * colour and compares flattened runs, so one failed comparison prints both lists whole. The widget
 * test goes through Text and checks that PlainText, Runs and the scene description agree after
 * each change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

const Color White = Color::White();
const Color Yellow{1, 1, 0, 1};
const Color Red{1, 0, 0, 1};

// Flattens runs into one string, style first and text after it. Colours are rounded to two
// decimals, so an alpha of 128/255 prints as 0.50 and tiny float differences don't fail a case.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    char buf[64];
    for (const TextRun& r : runs) {
        // A style that is off prints nothing, and neither does size 0. The temporary string behind
        // c_str() lives until the snprintf call has ended.
        std::snprintf(buf, sizeof buf, "[%.2f %.2f %.2f %.2f%s%s%s]", r.Color.r, r.Color.g, r.Color.b, r.Color.a,
                      r.Bold ? " b" : "", r.Italic ? " i" : "", r.Size ? (" s" + std::to_string(r.Size)).c_str() : "");
        out += buf + r.Text;
    }
    return out;
}

TEST(RichTextTest, ParsesColourTagsIntoRuns) {
    struct Case {
        const char* Label;
        std::string Text;
        std::vector<TextRun> Runs;
    };
    const Case cases[] = {
        {"plain", "00:30", {{"00:30", White}}},
        {"named colour, closed", "<color=yellow>Bob</color> 被发现", {{"Bob", Yellow}, {" 被发现", White}}},
        {"left open to the end",
         "Game will start in <color=yellow>00:05",
         {{"Game will start in ", White}, {"00:05", Yellow}}},
        {"hex with alpha", "<color=#FF000080>x</color>", {{"x", {1, 0, 0, 128 / 255.f}}}},
        {"short hex, quoted", "<color=\"#f00\">x</color>", {{"x", Red}}},
        {"nested",
         "a<color=red>b<color=yellow>c</color>d</color>e",
         {{"a", White}, {"b", Red}, {"c", Yellow}, {"d", Red}, {"e", White}}},
        {"bold, italic and size",
         "<b>B<i>I</i></b><size=40>S</size>",
         {{"B", White, true}, {"I", White, true, true}, {"S", White, false, false, 40}}},
        {"unknown tag kept", "<u>x</u> <sprite=1>", {{"<u>x</u> <sprite=1>", White}}},
        {"bad colour kept", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", White}}},
        {"stray closing tag kept", "a</color>b", {{"a</color>b", White}}},
        {"closing the wrong tag kept", "<color=red>a</b>b", {{"a</b>b", Red}}},
        {"lone angle brackets", "1 < 2 > 0 <<color=red>x", {{"1 < 2 > 0 <", White}, {"x", Red}}},
        {"unterminated tag", "<color=red", {{"<color=red", White}}},
        {"empty tags make no runs", "<color=red></color>", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(RichText::Parse(c.Text, White)), Describe(c.Runs)) << c.Label;
}

// A named colour replaces red, green and blue but takes its alpha from the base colour: yellow on
// a base of 0.5 gives green 1 and alpha 0.5.
TEST(RichTextTest, TagColoursKeepTheLabelsAlpha) {
    auto runs = RichText::Parse("<color=yellow>x</color>", {0, 0, 0, 0.5f});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FLOAT_EQ(runs[0].Color.a, 0.5f);
    EXPECT_FLOAT_EQ(runs[0].Color.g, 1.f);
}

class TextWidgetTest : public EngineFixture {};

TEST_F(TextWidgetTest, PlainTextDropsMarkupAndRunsFollowChanges) {
    Text* text = GameObject::Create("Label")->AddComponent<Text>();
    text->SetText("<color=yellow>Amy</color> 被发现");
    EXPECT_EQ(text->PlainText(), "Amy 被发现");
    ASSERT_EQ(text->Runs().size(), 2u);
    text->SetText("01:05");
    ASSERT_EQ(text->Runs().size(), 1u);
    EXPECT_EQ(text->Runs()[0].Text, "01:05");
    // With the switch off, tags are ordinary characters and stay in the shown text.
    text->SupportRichText = false;
    text->SetText("<b>x</b>");
    EXPECT_EQ(text->PlainText(), "<b>x</b>");
    // The colour is written straight to the field with no SetText after it, yet the next Runs()
    // call has to return it.
    text->Color = Red;
    EXPECT_EQ(text->Runs()[0].Color, Red);

    DescribeList facts;
    text->Describe(facts);
    ASSERT_EQ(facts.size(), 1u);
    EXPECT_EQ(facts[0], (std::pair<std::string, std::string>{"text", "<b>x</b>"}));
}

}  // namespace
