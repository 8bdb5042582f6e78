/*
 * Fills a map card from the player's saved data and reacts to a tap on it. Every enable runs Init,
 * which asks GameModels for the map's owner record and picks the locked or the owned look from the
 * answer. A tap opens the unlock popup while the map is locked; otherwise it records the map in
 * GameContext and loads the next scene.
 */
#include "ui/home/MapSlot.h"

#include "data/GameModels.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "framework/Jq_SoundUtils.h"
#include "game/Constants.h"
#include "game/GameContext.h"
#include "ui/home/PopupUnLockMap.h"
#include "ui/hud/ButtonHook.h"

REGISTER_COMPONENT(MapSlot, [](auto& f) {
    f.Field("Id", &MapSlot::Id)
        .Field("DiamondRequire", &MapSlot::DiamondRequire)
        .Field("Title", &MapSlot::Title)
        .Field("PanelLock", &MapSlot::PanelLock)
        .Field("TxtTitle", &MapSlot::TxtTitle)
        .Field("TxtWin", &MapSlot::TxtWin)
        .Field("TxtLose", &MapSlot::TxtLose)
        .Field("TxtDiamond", &MapSlot::TxtDiamond);
});

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

void MapSlot::Awake() {
    MonoBase::Awake();
    HookClick(gameObject(), this, &MapSlot::OnClick);
}

void MapSlot::OnEnable() {
    MonoBase::OnEnable();
    Init();
}

// Starts from the locked look and takes the panel off only once an owner record turns up, so
// running it again after an unlock is enough to switch the card over.
void MapSlot::Init() {
    if (PanelLock) PanelLock->SetActive(true);
    SetText(TxtTitle, Title);
    const MapOwner* owner = GameModels::GetOwner(Id);
    if (!owner) {
        // With a balance of 30 and a price of 100 this reads "30/100".
        SetText(TxtDiamond, std::to_string(GameModels::GetData().Diamond) + "/" + std::to_string(DiamondRequire));
        SetText(TxtWin, "WIN: 0");
        SetText(TxtLose, "LOSE: 0");
        return;
    }
    if (PanelLock) PanelLock->SetActive(false);
    SetText(TxtWin, "WIN: " + std::to_string(owner->Win));
    SetText(TxtLose, "LOSE: " + std::to_string(owner->Lose));
}

void MapSlot::OnClick() {
    Jq_SoundUtils::ClickButtonLow();
    if (!GameModels::IsUnlockMap(Id)) {
        // Price first, then map id: both are ints, so swapping them would still compile.
        PopupUnLockMap::Instance()->Show(DiamondRequire, Id);
        return;
    }
    // The next match plays this map's own next level.
    GameContext::MapChoice = Id;
    // The loading bar leads on to the game scene; without it, go there straight away.
    const char* next = engine::SceneManager::SceneExists(Constants::LoadingScene) ? Constants::LoadingScene
                                                                                  : Constants::GameScene;
    engine::SceneManager::LoadScene(next);
}
