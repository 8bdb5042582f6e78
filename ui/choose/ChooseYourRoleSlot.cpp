/*
 * Trades a watched reward video for a role: the click requests the video, and its callback stores
 * the role and matching level config in GameManager, then closes the popup, whose Hide starts the
 * wheel.
 */
#include "ui/choose/ChooseYourRoleSlot.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/LevelModels.h"
#include "game/match/GameManager.h"
#include "services/AdsManager.h"
#include "ui/choose/PopupChooseYourRole.h"
#include "ui/hud/ButtonHook.h"

REGISTER_COMPONENT(ChooseYourRoleSlot, [](auto& f) {
    f.Field("Type", &ChooseYourRoleSlot::Type);
});

void ChooseYourRoleSlot::Awake() {
    MonoBase::Awake();
    HookClick(gameObject(), this, &ChooseYourRoleSlot::OnClickChoose);
}

void ChooseYourRoleSlot::OnClickChoose() {
    // The video may outlast this slot, so the callback tests a Ref instead of using a bare this.
    engine::Ref<ChooseYourRoleSlot> self(this);
    AdsManager::Instance()->ShowRewardVideo(RewardIdChooseRole, [self](int rewardId) {
        if (self) self->OnReward(rewardId);
    });
}

void ChooseYourRoleSlot::OnReward(int rewardId) {
    if (rewardId != RewardIdChooseRole) return;
    GameManager* manager = GameManager::Instance();
    manager->ChooseRoleType = Type;
    // The wheel's Spin prefers this config to the mission's own; a null here makes it fall back to
    // the mission's character.
    manager->ChooseRoleLevelConfig = LevelModels::GetLevelByChooseYourRole(Type);
    PopupChooseYourRole::Instance()->Hide();
}
