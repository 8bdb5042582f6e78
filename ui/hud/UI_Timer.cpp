/*
 * Registers UI_Timer with the component registry and exposes no fields.
 */
#include "ui/hud/UI_Timer.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(UI_Timer);
