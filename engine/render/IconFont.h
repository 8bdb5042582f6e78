#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The icon fonts the interface draws its pictures from (Debian's Material Icons, and Fork
// Awesome for the few it lacks). Sprites name an icon as "set:name" ("material:storefront",
// "fork:magnet"); the code points come from the metadata each package ships, so a name always
// matches the installed font.
class IconFont {
public:
    struct Set {
        std::string Name;      // "material", "fork"
        std::string FontPath;  // the TTF, empty when not installed
    };

    // The installed sets (looked up once).
    static const std::vector<Set>& Sets();
    // The code point of "set:name"; nullopt for an unknown set or name, or a set not installed.
    static std::optional<char32_t> CodePoint(std::string_view icon);
    // The set part of "set:name" ("" when the text has no colon).
    static std::string_view SetOf(std::string_view icon);
    // The code point as UTF-8.
    static std::string Utf8(char32_t codePoint);

    // Parsers of the packages' metadata, public for tests: lines like `"storefront": ea12,`
    // (Material's SCSS) and `.fa-magnet:before {\n  content: "\f076";` (Fork Awesome's CSS).
    static std::optional<char32_t> FindInScss(const std::string& text, std::string_view name);
    static std::optional<char32_t> FindInCss(const std::string& text, std::string_view name);
};

}  // namespace engine
