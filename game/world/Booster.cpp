/*
 * Registers the component without fields, as it holds no data.
 */
#include "game/world/Booster.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(Booster);
