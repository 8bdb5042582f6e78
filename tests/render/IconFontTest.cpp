/*
 * Looks up icon code points in SCSS and CSS text held in the test, then checks the set prefix of
 * an icon name and the UTF-8 form of a code point.
 */
#include <gtest/gtest.h>

#include "engine/render/IconFont.h"

using engine::IconFont;

TEST(IconFont, ReadsCodePointsFromThePackagesMetadata) {
    const std::string scss = "$material-icons-codepoints: (\n\t\"map\": e55b,\n\t\"map_outlined\": f1f2,\n\t\"storefront\": ea12,\n);\n";
    const std::string css = ".fa-magnet:before {\n  content: \"\\f076\";\n}\n.fa-user-secret:before {\n  content: \"\\f21b\";\n}\n";
    // Near misses must find nothing: "maps" runs past a listed key, "user" is just the start of
    // "user-secret".
    const struct {
        std::optional<char32_t> Got, Want;
    } cases[] = {
        {IconFont::FindInScss(scss, "map"), 0xe55b},  // not "map_outlined"
        {IconFont::FindInScss(scss, "storefront"), 0xea12},
        {IconFont::FindInScss(scss, "maps"), std::nullopt},
        {IconFont::FindInScss(scss, ""), std::nullopt},
        {IconFont::FindInCss(css, "magnet"), 0xf076},
        {IconFont::FindInCss(css, "user-secret"), 0xf21b},
        {IconFont::FindInCss(css, "user"), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Got, c.Want);
    EXPECT_EQ(IconFont::SetOf("fork:magnet"), "fork");
    EXPECT_EQ(IconFont::SetOf("magnet"), "");
    EXPECT_FALSE(IconFont::CodePoint("nosuchset:magnet"));
    // The bits of 0xea12 split 4, 6 and 6 into 1110, 101000 and 010010, which gives ee, a8, 92.
    EXPECT_EQ(IconFont::Utf8(0xea12), "\xee\xa8\x92");
}
