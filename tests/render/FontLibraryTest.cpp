/*
 * Checks which glyphs the font library collects from texts and asset files, and that building the
 * atlas makes them available. Require answers whether a text brought anything new; new glyphs call
 * for another build before they can be drawn.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/render/FontLibrary.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

TEST(FontLibrary, RequireCountsOnlyNewGlyphsAndSurvivesBrokenText) {
    FontLibrary fonts;
    EXPECT_FALSE(fonts.Require("Hello, world"));  // ASCII is always in the atlas
    EXPECT_TRUE(fonts.Require("免费"));
    EXPECT_EQ(fonts.GlyphCount(), 2u);
    EXPECT_FALSE(fonts.Require("费免"));
    // Only the two Chinese characters are new; the space, letter and digit do not count, so the
    // total goes from 2 to 4.
    EXPECT_TRUE(fonts.Require("金币 x3"));
    EXPECT_EQ(fonts.GlyphCount(), 4u);
    // A stray continuation byte, a glyph beyond 16 bits and a truncated sequence are skipped.
    EXPECT_FALSE(fonts.Require("\x80\xF0\x9F\x98\x80\xE5\x85"));
    EXPECT_EQ(fonts.GlyphCount(), 4u);
    EXPECT_TRUE(fonts.Has(U'免'));
    EXPECT_FALSE(fonts.Has(U'关'));
}

class FontAssetsTest : public EngineFixture {};

TEST_F(FontAssetsTest, AtlasHoldsTheGameTextsAndStaysSmall) {
    // The result depends on the fonts of the machine, so the test is skipped where none can draw
    // these texts.
    auto file = FontLibrary::FindCjkFont();
    if (!file || !file->HasChinese) GTEST_SKIP() << "no font with Chinese glyphs installed";
    WriteAsset("scenes/Home.json", R"({"objects": [{"name": "免费转盘"}]})");
    WriteAsset("Resources/names.txt", "小明\n小红\n");
    WriteAsset("Resources/ignored.bin", "黑");

    FontLibrary fonts;
    fonts.RequireAssets(AssetsDir());
    // Four from the scene and three from the names, where 小 appears twice but counts once.
    EXPECT_EQ(fonts.GlyphCount(), 7u);
    EXPECT_FALSE(fonts.Has(U'黑'));

    ImGui::CreateContext();
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    ImFont* font = fonts.Build(atlas);
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font->FindGlyphNoFallback(U'转'), nullptr);
    EXPECT_NE(font->FindGlyphNoFallback(U'A'), nullptr);
    EXPECT_EQ(font->FindGlyphNoFallback(U'黑'), nullptr);
    EXPECT_LE(atlas.TexHeight, 1024);
    EXPECT_FALSE(fonts.NeedsBuild());

    // A text met later brings its glyphs into the next build.
    EXPECT_TRUE(fonts.Require("黑"));
    EXPECT_TRUE(fonts.NeedsBuild());
    // The font is taken again from the second build instead of relying on the earlier pointer.
    font = fonts.Build(atlas);
    EXPECT_NE(font->FindGlyphNoFallback(U'黑'), nullptr);
    ImGui::DestroyContext();
}

}  // namespace
