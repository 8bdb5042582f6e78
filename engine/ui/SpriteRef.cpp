/*
 * Finds a content-chosen sprite through its atlas; an empty name gives nullptr before any atlas is
 * loaded.
 */
#include "engine/ui/SpriteRef.h"

#include "engine/ui/SpriteAtlas.h"

namespace engine {

const Sprite* SpriteRef::Resolve() const {
    if (Name.empty()) return nullptr;
    const SpriteAtlas* atlas = SpriteAtlas::Get(Atlas);
    return atlas ? atlas->GetSprite(Name) : nullptr;
}

}  // namespace engine
