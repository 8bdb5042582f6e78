#pragma once
#include <bitset>
#include <map>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace engine {

// The widget font: a CJK-capable face found through fontconfig, with an atlas holding the
// default Latin ranges plus only the glyphs the game's texts use (the full CJK range would cost
// a 4096x8192 atlas). Texts met at run time add their glyphs; the atlas is rebuilt between frames.
class FontLibrary {
public:
    struct FontFile {
        std::string Path;
        int Index = 0;
        bool HasChinese = false;
    };
    static constexpr float PixelSize = 32.f;  // glyphs are rasterised at this size and scaled

    // fontconfig's best match for "sans-serif:lang=zh-cn" (nullopt when fontconfig finds nothing).
    static std::optional<FontFile> FindCjkFont();

    // Adds the glyphs of a UTF-8 text; true when one was new (the atlas then needs a rebuild).
    bool Require(std::string_view utf8);
    // Adds every glyph of the texts under the assets folder (scenes, templates, texts, atlases).
    void RequireAssets(const std::string& assetsRoot);
    bool Has(char32_t codePoint) const;
    // Adds an icon ("set:name") of an installed icon font; true when it was new. Unknown icons
    // are logged once and drawn as their shape alone.
    bool RequireIcon(std::string_view icon);
    // The icons of every sprite atlas in the assets folder.
    void RequireAtlasIcons();
    // The face of an icon set, once built (nullptr when the set is not installed or unused).
    ImFont* IconFace(std::string_view set) const;
    bool NeedsBuild() const { return _dirty; }
    size_t GlyphCount() const { return _count; }

    // Fills `atlas` (cleared first) with the font; falls back to ImGui's built-in font with a
    // warning when no font file is found. Returns the font to draw with.
    ImFont* Build(ImFontAtlas& atlas);
    ImFont* Font() const { return _font; }
    const std::optional<FontFile>& File() const { return _file; }

private:
    std::bitset<0x10000> _glyphs;  // ImGui's glyph index is 16-bit here
    size_t _count = 0;
    bool _dirty = true;
    bool _searched = false;
    std::optional<FontFile> _file;
    ImFont* _font = nullptr;
    std::vector<uint16_t> _ranges;  // the atlas reads these until it is rebuilt
    struct IconSet {
        std::bitset<0x10000> Glyphs;
        std::vector<uint16_t> Ranges;
        ImFont* Face = nullptr;
    };
    std::map<std::string, IconSet, std::less<>> _icons;
    std::map<std::string, bool, std::less<>> _iconsReported;
};

}  // namespace engine
