/*
 * Registers the Skin component with its Id as a field.
 */
#include "game/player/Skin.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(Skin, [](auto& f) {
    f.Field("Id", &Skin::Id);
});
