#pragma once
#include "engine/core/GameObject.h"
#include "ui/hud/UI_Hud.h"

// The in-match widgets are on screen (some entry of the HUD's list is switched on).
inline bool IsHudShown() {
    if (!UI_Hud::HasInstance()) return false;
    for (const auto& go : UI_Hud::Instance()->UiList)
        if (go && go->ActiveSelf()) return true;
    return false;
}
