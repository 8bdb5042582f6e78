#pragma once
#include <string>

#include "engine/scene/FieldType.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A sprite chosen in content, as a field: {"Atlas": "UI", "Name": "sound_on"}.
struct SpriteRef {
    std::string Atlas;
    std::string Name;

    bool Empty() const { return Name.empty(); }
    // nullptr (logged once) when the atlas or the sprite does not exist.
    const Sprite* Resolve() const;
    bool operator==(const SpriteRef&) const = default;

    static void Reflect(StructFields<SpriteRef>& f) {
        f.Field("Atlas", &SpriteRef::Atlas).Field("Name", &SpriteRef::Name);
    }
};

}  // namespace engine
