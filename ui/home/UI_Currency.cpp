/*
 * Adds its counters to the HUD's cost list once at start, then compares the HUD's state frame by
 * frame and hides the counters when it goes from hidden to shown.
 */
#include "ui/home/UI_Currency.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "ui/home/HudState.h"

REGISTER_COMPONENT(UI_Currency, [](auto& f) { f.Field("Counters", &UI_Currency::Counters); });

void UI_Currency::Start() {
    // Taken from the current state, so a HUD already shown at start does not count as just
    // appearing.
    _wasHudShown = IsHudShown();
    if (!UI_Hud::HasInstance()) return;
    // The HUD lives in another template, so the counters join its list here.
    auto& costs = UI_Hud::Instance()->CostList;
    for (const auto& counter : Counters) {
        engine::GameObject* go = counter.Get();
        if (!go) continue;
        bool known = std::any_of(costs.begin(), costs.end(), [go](const auto& c) { return c.Get() == go; });
        if (!known) costs.emplace_back(go);
    }
}

void UI_Currency::LateUpdate() {
    bool hudShown = IsHudShown();
    if (hudShown && !_wasHudShown)
        for (const auto& counter : Counters)
            if (engine::GameObject* go = counter.Get()) go->SetActive(false);
    // Between two such changes other code may switch the counters freely.
    _wasHudShown = hudShown;
}
