/*
 * Loads sprite atlases from JSON files and hands out pointers to their sprites. Get looks in a
 * cache keyed by path and, on a miss, reads the file and passes its text to Parse, which checks
 * every field and throws ContentError at the first mistake. Get turns that error into a log line
 * and a cached nullptr, while direct callers of Parse receive the exception. The cache owns the
 * atlases, so pointers from Get and GetSprite last until UnloadAll.
 */
#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Resources.h"
#include "engine/ui/RichText.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Keyed by file path, so tests with their own assets folders never see each other's atlases.
std::map<std::string, std::unique_ptr<SpriteAtlas>>& Cache() {
    // A null entry records an atlas that failed to load.
    static std::map<std::string, std::unique_ptr<SpriteAtlas>> cache;
    return cache;
}

std::string AtlasFolder() { return Resources::AssetsRoot() + "/atlases"; }

bool ShapeByName(const std::string& name, SpriteShape& out) {
    static const std::pair<const char*, SpriteShape> shapes[] = {
        {"rect", SpriteShape::Rect},
        {"rounded", SpriteShape::RoundedRect},
        {"circle", SpriteShape::Circle},
        {"ring", SpriteShape::Ring},
        {"diamond", SpriteShape::Diamond},
        {"triangle", SpriteShape::Triangle},
        {"star", SpriteShape::Star},
        {"arrow", SpriteShape::Arrow},
        {"cross", SpriteShape::Cross},
        {"check", SpriteShape::Check},
    };
    for (auto& [n, s] : shapes)
        if (name == n) {
            out = s;
            return true;
        }
    return false;
}

// Being noreturn, it lets the checks below carry on as if their condition held. An empty where
// leaves out that part of the message.
[[noreturn]] void Fail(const std::string& source, const std::string& where, const std::string& what) {
    throw ContentError(source + ": " + (where.empty() ? "" : where + ": ") + what);
}

Color ReadColour(const json& v, const std::string& source, const std::string& where) {
    Color c;
    if (!v.is_string() || !RichText::ParseColor(v.get<std::string>(), c))
        Fail(source, where, "expected a colour \"#rrggbb\", \"#rrggbbaa\" or a colour name, found " + v.dump());
    return c;
}

}  // namespace

std::unique_ptr<SpriteAtlas> SpriteAtlas::Parse(const std::string& name, const std::string& text,
                                                const std::string& source) {
    // The false argument turns off the parser's exceptions; bad text comes back as a discarded
    // value instead.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) Fail(source, "", "not valid JSON");
    if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_array())
        Fail(source, "", "an atlas is {\"sprites\": [...]}");
    auto atlas = std::make_unique<SpriteAtlas>();
    atlas->_name = name;
    // Unknown fields are errors, so a misspelt key does not pass silently. "name" and "comment"
    // are accepted but not read: the atlas name is the argument.
    for (auto& [key, value] : doc.items())
        if (key != "sprites" && key != "name" && key != "comment") Fail(source, "", "unknown field \"" + key + "\"");
    size_t i = 0;
    for (const json& entry : doc["sprites"]) {
        // Sprites count from 0 in messages. The name is added once it is known to be valid, giving
        // for example: sprite 0 "gold_icon".
        std::string where = "sprite " + std::to_string(i++);
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            entry["name"].get<std::string>().empty())
            Fail(source, where, "a sprite needs a non-empty \"name\"");
        Sprite s;
        s.Name = entry["name"].get<std::string>();
        s.Atlas = name;
        where += " \"" + s.Name + "\"";
        // Fields that are absent keep the defaults of Sprite.
        for (auto& [key, value] : entry.items()) {
            if (key == "name") continue;
            if (key == "color") {
                s.Color = ReadColour(value, source, where);
            } else if (key == "glyphColor") {
                s.GlyphColor = ReadColour(value, source, where);
            } else if (key == "shape") {
                if (!value.is_string() || !ShapeByName(value.get<std::string>(), s.Shape))
                    Fail(source, where,
                         "unknown shape " + value.dump() +
                             " (rect, rounded, circle, ring, diamond, triangle, star, arrow, cross, check)");
            } else if (key == "icon") {
                if (!value.is_string()) Fail(source, where, "\"icon\" must be a string");
                s.Icon = value.get<std::string>();
                const size_t colon = s.Icon.find(':');
                // Both sides of the first colon must be non-empty: ":magnet" has it at 0, and
                // "fork:" has it at 4 with a length of 5.
                if (colon == std::string::npos || colon == 0 || colon + 1 == s.Icon.size())
                    Fail(source, where, "\"icon\" is \"set:name\", not \"" + s.Icon + "\"");
            } else if (key == "picture") {
                if (!value.is_string()) Fail(source, where, "\"picture\" must be a string");
                s.Picture = value.get<std::string>();
                const size_t slash = s.Picture.find('/');
                if (slash == std::string::npos || slash == 0 || slash + 1 == s.Picture.size())
                    Fail(source, where, "\"picture\" is \"kind/subject\", not \"" + s.Picture + "\"");
            } else if (key == "glyph") {
                if (!value.is_string()) Fail(source, where, "\"glyph\" must be a string");
                s.Glyph = value.get<std::string>();
            } else if (key == "size") {
                // The order matters: the array and its length are checked before the elements are
                // touched, and their type before get<float>, which throws on a non-number.
                if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number() ||
                    value[0].get<float>() <= 0 || value[1].get<float>() <= 0)
                    Fail(source, where, "\"size\" must be two positive numbers");
                s.Size = {value[0].get<float>(), value[1].get<float>()};
            } else {
                Fail(source, where, "unknown field \"" + key + "\"");
            }
        }
        if (atlas->_index.count(s.Name)) Fail(source, where, "the name is used twice");
        // The index is written first: size() is still the slot this sprite will take, and s.Name
        // is needed before s is moved. Slots are stored instead of pointers because the vector
        // moves its sprites as it grows.
        atlas->_index[s.Name] = atlas->_sprites.size();
        atlas->_sprites.push_back(std::move(s));
    }
    return atlas;
}

// Every outcome is cached, failures included, so a missing or broken atlas is logged once and not
// read again until UnloadAll.
const SpriteAtlas* SpriteAtlas::Get(const std::string& name) {
    std::string path = AtlasFolder() + "/" + name + ".json";
    auto& cache = Cache();
    // The entry found may be null, which repeats an earlier failure without logging it again.
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    std::unique_ptr<SpriteAtlas> atlas;
    // Names come from content; keep them from walking out of the atlas folder.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos) {
        Log::Error("Sprite atlas \"", name, "\": not a valid atlas name");
    } else if (std::ifstream in(path); !in) {
        Log::Error("Sprite atlas \"", name, "\": no file ", path);
    } else {
        std::stringstream text;
        text << in.rdbuf();
        try {
            // The path goes in as the source, so error messages name the file.
            atlas = Parse(name, text.str(), path);
        } catch (const ContentError& e) {
            Log::Error("Sprite atlas \"", name, "\": ", e.what());
        }
    }
    // Reached by the failing branches too, with atlas still null.
    return (cache[path] = std::move(atlas)).get();
}

std::vector<std::string> SpriteAtlas::AvailableAtlases() {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code passed, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (auto& entry : std::filesystem::directory_iterator(AtlasFolder(), ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    // Directory iteration has no specified order.
    std::sort(names.begin(), names.end());
    return names;
}

// Destroys the atlases, so pointers obtained earlier from Get or GetSprite must not be used
// afterwards.
void SpriteAtlas::UnloadAll() { Cache().clear(); }

const Sprite* SpriteAtlas::GetSprite(const std::string& name) const {
    if (auto it = _index.find(name); it != _index.end()) return &_sprites[it->second];
    // insert reports true only the first time a name is added, which limits the warning to one per
    // name and atlas.
    if (_reportedMissing.insert(name).second) Log::Warning("Sprite atlas \"", _name, "\" has no sprite \"", name, "\"");
    return nullptr;
}

}  // namespace engine
