/*
 * Collects the characters and icons the program needs and builds them into an ImGui glyph atlas.
 * The Require methods mark code points and set a dirty flag. Build asks fontconfig once for a
 * Chinese sans-serif font, loads the marked glyphs from it, adds a face for each icon set in use
 * and clears the flag. What is marked after a Build appears only with the next one. If the text
 * font or the atlas fails, ImGui's built-in font takes over.
 */
#include "engine/render/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <imgui.h>
#include <imgui_freetype.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/IconFont.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Utf8.h"

namespace engine {

std::optional<FontLibrary::FontFile> FontLibrary::FindCjkFont() {
    // A configuration of our own, released after the one question (the global one never is).
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return std::nullopt;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    if (!pattern) {
        FcConfigDestroy(config);
        return std::nullopt;
    }
    // Both substitutions have to come before the match: they fill in the configured aliases and
    // the defaults that FcFontMatch compares against.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) {
        FcConfigDestroy(config);
        return std::nullopt;
    }
    std::optional<FontFile> found;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        FontFile f;
        // The string belongs to the match, so it is copied before the pattern is destroyed below.
        f.Path = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) f.Index = index;
        FcLangSet* langs = nullptr;
        if (FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch && langs)
            f.HasChinese = FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("zh-cn")) != FcLangDifferentLang;
        found = f;
    }
    FcPatternDestroy(match);
    FcConfigDestroy(config);
    return found;
}

bool FontLibrary::Require(std::string_view utf8) {
    bool added = false;
    size_t pos = 0;
    char32_t cp = 0;
    while (pos < utf8.size()) {
        if (static_cast<unsigned char>(utf8[pos]) < 0x80) {
            ++pos;  // the default ranges hold ASCII
            continue;
        }
        // Code points from 0x10000 up do not fit ImGui's 16-bit characters and are skipped. The
        // loop ends only if Next moves pos forward on malformed input too.
        if (!Utf8::Next(utf8, pos, cp) || cp >= 0x10000 || _glyphs[cp]) continue;
        _glyphs[cp] = true;
        ++_count;
        added = true;
    }
    if (added) _dirty = true;
    return added;
}

void FontLibrary::RequireAssets(const std::string& assetsRoot) {
    std::error_code ec;
    if (!std::filesystem::is_directory(assetsRoot, ec)) return;
    // The error-code forms keep an unreadable folder from throwing; the walk stops there and what
    // was already marked stays.
    for (auto it = std::filesystem::recursive_directory_iterator(
             assetsRoot, std::filesystem::directory_options::follow_directory_symlink, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file(ec)) continue;
        auto ext = it->path().extension();
        // The comparison is exact, so ".JSON" is passed over.
        if (ext != ".json" && ext != ".txt") continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // The whole file is scanned as plain text, so JSON keys and comments add their characters
        // as well.
        Require(text.str());
    }
}

bool FontLibrary::RequireIcon(std::string_view icon) {
    if (icon.empty()) return false;
    const std::optional<char32_t> cp = IconFont::CodePoint(icon);
    if (!cp) {
        // Each missing name is reported once, since the same icon may be asked for again and
        // again.
        if (!_iconsReported[std::string(icon)]) {
            _iconsReported[std::string(icon)] = true;
            Log::Warning("Fonts: no icon \"", icon, "\" (install fonts-material-design-icons-iconfont and fonts-fork-awesome)");
        }
        return false;
    }
    // Glyphs are kept per set because two icon fonts can use one code point for different
    // pictures.
    IconSet& set = _icons[std::string(IconFont::SetOf(icon))];
    if (set.Glyphs[*cp]) return false;
    set.Glyphs[*cp] = true;
    _dirty = true;
    return true;
}

void FontLibrary::RequireAtlasIcons() {
    for (const std::string& name : SpriteAtlas::AvailableAtlases())
        if (const SpriteAtlas* atlas = SpriteAtlas::Get(name))
            for (const Sprite& s : atlas->Sprites()) RequireIcon(s.Icon);
}

// Null until a Build has loaded the set, and again after one that failed. Fetch it anew after
// every Build, which replaces the faces.
ImFont* FontLibrary::IconFace(std::string_view set) const {
    auto it = _icons.find(set);
    return it == _icons.end() ? nullptr : it->second.Face;
}

// Tells whether the character was asked for, not whether the font can draw it. The range check
// comes first to keep the index within bounds.
bool FontLibrary::Has(char32_t cp) const { return cp < 0x80 || (cp < 0x10000 && _glyphs[cp]); }

ImFont* FontLibrary::Build(ImFontAtlas& atlas) {
    if (!_searched) {
        // Set before the search, so a failed one is not repeated, nor its warning, on later
        // builds.
        _searched = true;
        _file = FindCjkFont();
        if (!_file)
            Log::Warning("Fonts: fontconfig found no font for sans-serif:lang=zh-cn; only Latin text will show");
        else if (!_file->HasChinese)
            Log::Warning("Fonts: \"", _file->Path, "\" has no Chinese glyphs (install fonts-wqy-microhei)");
    }
    // Destroys the atlas's earlier fonts, so ImFont pointers from a previous Build must no longer
    // be used.
    atlas.Clear();
    atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    _font = nullptr;
    if (_file) {
        ImFontGlyphRangesBuilder ranges;
        ranges.AddRanges(atlas.GetGlyphRangesDefault());
        for (size_t cp = 0x80; cp < _glyphs.size(); ++cp)
            if (_glyphs[cp]) ranges.AddChar(static_cast<ImWchar>(cp));
        ImVector<ImWchar> built;
        ranges.BuildRanges(&built);
        static_assert(sizeof(ImWchar) == sizeof(uint16_t), "ImGui built with 16-bit glyph indices");
        // ImGui keeps only a pointer to the ranges until the atlas is built, so they live in a
        // member rather than in the local vector.
        _ranges.assign(built.begin(), built.end());
        ImFontConfig config;
        config.FontNo = _file->Index;
        config.OversampleH = config.OversampleV = 1;
        _font = atlas.AddFontFromFileTTF(_file->Path.c_str(), PixelSize, &config,
                                         reinterpret_cast<const ImWchar*>(_ranges.data()));
        if (!_font) Log::Warning("Fonts: cannot load \"", _file->Path, "\"; using the built-in font");
    }
    if (!_font) {
        ImFontConfig config;
        config.SizePixels = PixelSize;
        _font = atlas.AddFontDefault(&config);
    }
    // Each icon set is a face of its own: their private-use code points may overlap.
    for (auto& [name, set] : _icons) {
        set.Face = nullptr;
        std::string path;
        for (const IconFont::Set& s : IconFont::Sets())
            if (s.Name == name) path = s.FontPath;
        if (path.empty() || set.Glyphs.none()) continue;
        set.Ranges.clear();
        // Each glyph becomes a range of one: 0xE145 is stored as 0xE145, 0xE145. Code point 0 is
        // left out because a zero ends the list.
        for (size_t cp = 1; cp < set.Glyphs.size(); ++cp)
            if (set.Glyphs[cp]) set.Ranges.insert(set.Ranges.end(), {static_cast<uint16_t>(cp), static_cast<uint16_t>(cp)});
        set.Ranges.push_back(0);
        ImFontConfig config;
        config.OversampleH = config.OversampleV = 1;
        config.PixelSnapH = true;
        // Rasterised at twice the text size.
        set.Face = atlas.AddFontFromFileTTF(path.c_str(), PixelSize * 2.f, &config, reinterpret_cast<const ImWchar*>(set.Ranges.data()));
        if (!set.Face) Log::Warning("Fonts: cannot load the icon font \"", path, "\"");
    }
    if (!atlas.Build()) {
        Log::Error("Fonts: building the glyph atlas failed; using the built-in font");
        // Clearing the atlas destroys the icon faces too, so the pointers are dropped first. The
        // built-in font is then built with ImGui's default builder instead of FreeType.
        for (auto& [name, set] : _icons) set.Face = nullptr;
        atlas.Clear();
        atlas.FontBuilderIO = nullptr;
        _font = atlas.AddFontDefault();
        atlas.Build();
    }
    _dirty = false;
    return _font;
}

}  // namespace engine
