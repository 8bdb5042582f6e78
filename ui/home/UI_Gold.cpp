/*
 * Changes gold through the game data and then reads the balance back, so the label shows the
 * stored value, not the requested change.
 */
#include "ui/home/UI_Gold.h"

#include <string>

#include "data/GameModels.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(UI_Gold, [](auto& f) { f.Field("TxtGold", &UI_Gold::TxtGold); });

void UI_Gold::Start() { Show(); }

void UI_Gold::UpdateGold(int val) {
    GameModels::SetGold(val);
    Show();
}

void UI_Gold::Refresh() { Show(); }

void UI_Gold::Show() {
    if (TxtGold) TxtGold->SetText(std::to_string(GameModels::GetData().Gold));
}
