/*
 * Registers a component that has no fields to set.
 */
#include "ui/ingame/UI_PlayerInRoom.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(UI_PlayerInRoom);
