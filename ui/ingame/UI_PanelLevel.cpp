/*
 * Builds the level line from the running match's level row, or from Id when there is no game
 * manager.
 */
#include "ui/ingame/UI_PanelLevel.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/LevelModels.h"
#include "game/match/GameManager.h"

REGISTER_COMPONENT(UI_PanelLevel, [](auto& f) {
    f.Field("Id", &UI_PanelLevel::Id);
    f.Field("TxtLevel", &UI_PanelLevel::TxtLevel);
});

// After every Awake: the game manager has chosen the level by then.
void UI_PanelLevel::Start() { Refresh(); }

void UI_PanelLevel::Refresh() {
    int map = Id;
    int index = -1;
    if (GameManager::HasInstance()) {
        const LevelConfig& row = GameManager::Instance()->GetLevelConfig();
        map = row.Id;
        index = LevelModels::MapIndex(row);
    }
    // Still negative when there is no manager or the row has no place in its map. The map owner's
    // PlayId then stands in, or 0 without an owner.
    if (index < 0) {
        const LevelOwner* owner = LevelModels::GetOwner(map);
        index = owner ? owner->PlayId : 0;
    }
    const size_t levels = LevelModels::GetMapLevel(map).size();
    // The index counts from zero: index 4 of 20 levels reads "LV 5/20".
    if (TxtLevel) TxtLevel->SetText("LV " + std::to_string(index + 1) + "/" + std::to_string(levels));
}
