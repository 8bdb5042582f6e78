#pragma once
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {

// A named set of sprites, read from <assets>/atlases/<name>.json:
//   {"sprites": [{"name": "gold_icon", "color": "#FFC83D", "shape": "circle", "glyph": "G",
//                 "glyphColor": "#7A4A00", "size": [100, 100]}, ...]}
// "icon" ("material:storefront", "fork:magnet") draws a picture of an icon font over the shape;
// "picture" ("skin/3", "map/0") names a picture rendered of the game's own objects (see Pictures).
// Only "name" is required. Asking for a sprite the atlas does not have returns nullptr and
// logs it once; nothing stops.
class SpriteAtlas {
public:
    // The atlas of that name, loaded once per assets folder; nullptr (logged once) when the
    // file is missing or broken.
    static const SpriteAtlas* Get(const std::string& name);
    // Parses atlas text; throws ContentError naming `sourceName` and what is wrong.
    static std::unique_ptr<SpriteAtlas> Parse(const std::string& name, const std::string& text,
                                              const std::string& sourceName);
    // Names of the atlas files in the assets folder, sorted.
    static std::vector<std::string> AvailableAtlases();
    // Forgets loaded atlases and what was logged (tests; content tools).
    static void UnloadAll();

    const std::string& Name() const { return _name; }
    const std::vector<Sprite>& Sprites() const { return _sprites; }
    bool HasSprite(const std::string& name) const { return _index.count(name) > 0; }
    const Sprite* GetSprite(const std::string& name) const;

private:
    std::string _name;
    std::vector<Sprite> _sprites;
    std::unordered_map<std::string, size_t> _index;
    mutable std::set<std::string, std::less<>> _reportedMissing;
};

}  // namespace engine
