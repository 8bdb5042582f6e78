/*
 * Compares Content with the HUD's state every frame and switches it only on a difference, whoever
 * caused it.
 */
#include "ui/home/UI_MatchOnly.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/home/HudState.h"

REGISTER_COMPONENT(UI_MatchOnly, [](auto& f) { f.Field("Content", &UI_MatchOnly::Content); });

void UI_MatchOnly::LateUpdate() {
    if (!Content) return;
    bool shown = IsHudShown();
    if (Content->ActiveSelf() != shown) Content->SetActive(shown);
}
