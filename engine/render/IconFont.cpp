/*
 * Turns icon names into code points by searching the metadata text of the installed icon fonts.
 * The first call that needs State looks for the font files and loads their metadata, which then
 * stays for the life of the process. CodePoint splits the name, picks the parser for its set and
 * caches the answer; both parsers leave the number itself to Hex.
 */
#include "engine/render/IconFont.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {
namespace {

struct SetFiles {
    const char* Name;
    const char* Font;
    const char* Metadata;
    bool IsScss;
};

// Where Debian's fonts-material-design-icons-iconfont and fonts-fork-awesome put them.
constexpr SetFiles Installed[] = {
    {"material", "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf",
     "/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss", true},
    {"fork", "/usr/share/fonts/truetype/fork-awesome/forkawesome-webfont.ttf", "/usr/share/fonts-fork-awesome/css/fork-awesome.css",
     false},
};

std::string ReadAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads the leading hex digits and ignores what follows them: "f076" gives 0xF076. Text without
// digits, zero and values above 0xFFFF give nullopt.
std::optional<char32_t> Hex(std::string_view text) {
    unsigned value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (ec != std::errc() || ptr == text.data() || value == 0 || value > 0xFFFF) return std::nullopt;
    return static_cast<char32_t>(value);
}

struct Loaded {
    std::vector<IconFont::Set> Sets;
    std::map<std::string, std::string, std::less<>> Metadata;  // set name -> text
    std::map<std::string, bool, std::less<>> IsScss;
    std::map<std::string, std::optional<char32_t>, std::less<>> Cache;
};

Loaded& State() {
    static Loaded loaded = [] {
        Loaded l;
        for (const SetFiles& f : Installed) {
            std::error_code ec;
            // A set counts as installed only with both files. Otherwise it stays listed with an
            // empty path and gets no metadata, so its icons resolve to nullopt. The error_code
            // overloads report a failed lookup as false instead of throwing.
            const bool present = std::filesystem::is_regular_file(f.Font, ec) && std::filesystem::is_regular_file(f.Metadata, ec);
            l.Sets.push_back({f.Name, present ? f.Font : ""});
            if (present) l.Metadata[f.Name] = ReadAll(f.Metadata);
            l.IsScss[f.Name] = f.IsScss;
        }
        return l;
    }();
    return loaded;
}

}  // namespace

const std::vector<IconFont::Set>& IconFont::Sets() { return State().Sets; }

std::string_view IconFont::SetOf(std::string_view icon) {
    const size_t colon = icon.find(':');
    return colon == std::string_view::npos ? std::string_view{} : icon.substr(0, colon);
}

std::optional<char32_t> IconFont::CodePoint(std::string_view icon) {
    Loaded& s = State();
    if (auto it = s.Cache.find(icon); it != s.Cache.end()) return it->second;
    std::optional<char32_t> found;
    const std::string_view set = SetOf(icon);
    if (auto meta = s.Metadata.find(set); meta != s.Metadata.end()) {
        // A set found in Metadata has a non-empty name, so the colon is there to skip:
        // "material:storefront" has a set of 8 characters and its name starts at 9.
        const std::string_view name = icon.substr(set.size() + 1);
        found = s.IsScss[std::string(set)] ? FindInScss(meta->second, name) : FindInCss(meta->second, name);
    }
    // Misses are stored too, so an unknown icon costs one text search, not one per call.
    s.Cache.emplace(std::string(icon), found);
    return found;
}

std::optional<char32_t> IconFont::FindInScss(const std::string& text, std::string_view name) {
    if (name.empty()) return std::nullopt;
    // The quotes and the colon force a whole-name match: "store" does not find "storefront".
    const std::string key = "\"" + std::string(name) + "\":";
    const size_t at = text.find(key);
    if (at == std::string::npos) return std::nullopt;
    size_t begin = text.find_first_not_of(" \t", at + key.size());
    if (begin == std::string::npos) return std::nullopt;
    // The value may end at a comma, at the line's end or at the map's closing bracket; with none
    // of these it runs to the end of the text.
    const size_t end = text.find_first_of(",\n)", begin);
    return Hex(std::string_view(text).substr(begin, end == std::string::npos ? std::string::npos : end - begin));
}

std::optional<char32_t> IconFont::FindInCss(const std::string& text, std::string_view name) {
    if (name.empty()) return std::nullopt;
    const std::string key = ".fa-" + std::string(name) + ":before";
    const size_t at = text.find(key);
    if (at == std::string::npos) return std::nullopt;
    const size_t close = text.find('}', at);
    const size_t content = text.find("content: \"\\", at);
    // A content found past the closing brace belongs to a later rule. With no brace at all, close
    // is npos and the check passes.
    if (content == std::string::npos || content > close) return std::nullopt;
    // 11 is the length of the searched text, from the c of content through the backslash.
    const size_t begin = content + 11;
    const size_t end = text.find('"', begin);
    if (end == std::string::npos) return std::nullopt;
    return Hex(std::string_view(text).substr(begin, end - begin));
}

// Covers code points up to 0xFFFF, the largest Hex lets through, in one to three bytes: 0xF076
// becomes EF 81 B6.
std::string IconFont::Utf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

}  // namespace engine
