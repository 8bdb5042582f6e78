/*
 * Opens a popup on the P key, whose four map buttons each start a random level of the map with id
 * 0 to 3. Awake connects the buttons by the names of the child objects, so renaming one in the
 * scene breaks its link. The choice is stored and saved before the game scene is loaded.
 */
#include "ui/ingame/M_PopupMarketing.h"

#include "data/VexSave.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/Constants.h"
#include "game/GameContext.h"
#include "game/LevelModels.h"
#include "ui/home/ChildLookup.h"

REGISTER_COMPONENT(M_PopupMarketing, [](auto& f) { f.Field("PopupBase", &M_PopupMarketing::PopupBase); });

void M_PopupMarketing::Awake() {
    MonoBase::Awake();
    HookChildClick(gameObject(), "ButtonMap1", this, &M_PopupMarketing::OnClickMap1);
    HookChildClick(gameObject(), "ButtonMap2", this, &M_PopupMarketing::OnClickMap2);
    HookChildClick(gameObject(), "ButtonMap3", this, &M_PopupMarketing::OnClickMap3);
    HookChildClick(gameObject(), "ButtonMap4", this, &M_PopupMarketing::OnClickMap4);
    HookChildClick(gameObject(), "ButtonClose", this, &M_PopupMarketing::Hide);
}

void M_PopupMarketing::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::P)) Show();
}

void M_PopupMarketing::Show() {
    if (PopupBase) PopupBase->Show();
}

void M_PopupMarketing::Hide() {
    if (PopupBase) PopupBase->Exit();
}

void M_PopupMarketing::OnClickMap1() { PlayRandomLevelOfMap(0); }
void M_PopupMarketing::OnClickMap2() { PlayRandomLevelOfMap(1); }
void M_PopupMarketing::OnClickMap3() { PlayRandomLevelOfMap(2); }
void M_PopupMarketing::OnClickMap4() { PlayRandomLevelOfMap(3); }

void M_PopupMarketing::PlayRandomLevelOfMap(int mapId) {
    // The list is a local copy, which keeps the reference taken from it below valid until the
    // function ends.
    std::vector<LevelConfig> levels = LevelModels::GetMapLevel(mapId);
    // This has to come before the random pick, because an empty list has no element to refer to.
    if (levels.empty()) {
        engine::Log::Warning("M_PopupMarketing: map ", mapId, " has no levels");
        return;
    }
    const LevelConfig& level = levels[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(levels.size())))];
    // Both places that hold the level id are set before the save and the scene load, so the two
    // agree when the new scene starts.
    GameContext::PlayId = level.PlayId;
    LevelModels::GetData().PlayId = level.PlayId;
    VexSave::SaveVexConfig();
    engine::SceneManager::LoadScene(Constants::GameScene);
}
