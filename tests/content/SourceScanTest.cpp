/*
 * Feeds short C++ snippets, written as string literals, to the content scanner and compares what
 * it extracts with expected lists. The tables cover literals and call arguments; the last test
 * checks how literals inside one expression are classed. A snippet is printed when its case fails,
 * so the loops carry on through the remaining cases.
 */
#include <gtest/gtest.h>

#include "content/SourceScan.h"

namespace {

// The content check trusts this scanner to find every name; a name it misses is a name never checked.
struct LiteralCase {
    const char* Text;
    std::vector<std::string> Expected;
};

TEST(SourceScanTest, FindsTheLiteralsOfCodeOnly) {
    // These cases hold characters that could throw a lexer out of step. The quote in '"' must not
    // open a string, the ' in 1'000 must not open a character literal, and the // in a URL must
    // not start a comment. A trailing Say call shows that scanning recovered afterwards. Expected
    // values are decoded: \" in the source becomes a plain quote.
    const LiteralCase cases[] = {
        {R"(Sound("sfx_win");)", {"sfx_win"}},
        {R"(// Sound("sfx_old");
            Sound("sfx_new"); /* "sfx_gone" */)",
         {"sfx_new"}},
        {R"(char q = '"'; Sound("sfx_a");)", {"sfx_a"}},
        {R"(Say("a \"quoted\" word"); Say("b");)", {"a \"quoted\" word", "b"}},
        {"Say(R\"(raw \"text\")\"); Say(\"after\");", {"raw \"text\"", "after"}},
        {R"(int n = 1'000; Say("x");)", {"x"}},
        {R"(Url("http://host/path"); Say("y");)", {"http://host/path", "y"}},
    };
    for (const LiteralCase& c : cases) {
        std::vector<std::string> found;
        for (const content::Literal& l : content::StringLiterals(c.Text)) found.push_back(l.Value);
        EXPECT_EQ(found, c.Expected) << c.Text;
    }
}

struct CallCase {
    const char* Name;
    const char* Text;
    // One inner list per call found, in source form: string arguments keep their quotes, unlike
    // Literal values. An empty outer list means no call may be found, as for a declaration.
    std::vector<std::vector<std::string>> Arguments;
};

TEST(SourceScanTest, SplitsCallArgumentsAtTopLevelCommas) {
    // Commas inside a string or a nested call do not split: f(1, 2) stays within the second
    // argument. A name after `return` is a call, but after `bool` or `void` it is a declaration or
    // definition.
    const CallCase cases[] = {
        {"SetSprite", R"(icon->SetSprite(Atlas, "c_icon_baby");)", {{"Atlas", "\"c_icon_baby\""}}},
        {"SetSprite", R"(icon->SetSprite(Atlas, a ? "x, y" : "z");)", {{"Atlas", "a ? \"x, y\" : \"z\""}}},
        {"SetSprite", R"(icon->SetSprite(SkinAtlas, "s_" + std::to_string(f(1, 2)));)", {{"SkinAtlas", "\"s_\" + std::to_string(f(1, 2))"}}},
        {"SetSprite", R"(image->SetSprite(sprite);)", {{"sprite"}}},
        {"SetSprite", R"(return SetSprite(sprite.Atlas, sprite.Name);)", {{"sprite.Atlas", "sprite.Name"}}},
        {"SetSprite", R"(bool SetSprite(const std::string& atlas, const std::string& sprite);)", {}},
        {"SetIcon", R"(void SetIcon(engine::Image* icon, const std::string& atlas) { icon->SetSprite(atlas, "x"); }
            SetIcon(Icon.Get(), UiAtlas);)",
         {{"Icon.Get()", "UiAtlas"}}},
        {"Show", R"(ShopSlotLook::Show(Icon, Atlas, "s_" + id);)", {{"Icon", "Atlas", "\"s_\" + id"}}},
        {"SetSprite", R"(// icon->SetSprite(Atlas, "old");
            ResetSprite(Atlas, "other");)",
         {}},
    };
    for (const CallCase& c : cases) {
        std::vector<std::vector<std::string>> found;
        for (const content::Call& call : content::Calls(c.Text, c.Name)) found.push_back(call.Arguments);
        EXPECT_EQ(found, c.Arguments) << c.Text;
    }
}

TEST(SourceScanTest, TellsPrefixesFromWholeNames) {
    auto literals = content::LiteralsOf(R"(flag ? "gold_icon" : "box_" + std::to_string(id))");
    // Stops the test here on a wrong count, because the lines below index both entries.
    ASSERT_EQ(literals.size(), 2u);
    EXPECT_EQ(literals[0].Value, "gold_icon");
    EXPECT_FALSE(literals[0].IsPrefix);
    // "box_" is followed by +, so it is only the start of a name; "gold_icon" is followed by a
    // colon and counts as whole.
    EXPECT_EQ(literals[1].Value, "box_");
    EXPECT_TRUE(literals[1].IsPrefix);
    EXPECT_TRUE(content::IsIdentifier("UiAtlas"));
    EXPECT_FALSE(content::IsIdentifier("atlas()"));
    EXPECT_FALSE(content::IsIdentifier("\"UI\""));
}

}  // namespace
