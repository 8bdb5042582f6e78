/*
 * Registers the hide-level panel and exposes its Panel, Hand and TxtTimer to the scene.
 */
#include "ui/hud/UI_PanelHideBaby.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(UI_PanelHideBaby, [](auto& f) {
    f.Field("Panel", &UI_PanelHideBaby::Panel);
    f.Field("Hand", &UI_PanelHideBaby::Hand);
    f.Field("TxtTimer", &UI_PanelHideBaby::TxtTimer);
});
