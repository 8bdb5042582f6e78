/*
 * Writes the diamond balance from the game data into a label, at start and after each change made
 * through it, and in the menu scene has the map cards redrawn too.
 */
#include "ui/home/UI_Diamond.h"

#include <string>

#include "data/GameModels.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/Constants.h"
#include "ui/scenes/MenuScene.h"

REGISTER_COMPONENT(UI_Diamond, [](auto& f) { f.Field("TxtDiamond", &UI_Diamond::TxtDiamond); });

void UI_Diamond::Start() { Show(); }

void UI_Diamond::UpdateDiamond(int val) {
    // The model changes first, because Refresh reads the balance back from it.
    GameModels::SetDiamond(val);
    Refresh();
}

void UI_Diamond::Refresh() {
    Show();
    // Map cards show the diamond balance against their price.
    if (engine::SceneManager::GetActiveScene().Name == Constants::MenuScene) MenuScene::Instance()->RefreshMap();
}

void UI_Diamond::Show() {
    if (TxtDiamond) TxtDiamond->SetText(std::to_string(GameModels::GetData().Diamond));
}
