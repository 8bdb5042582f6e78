/*
 * Fills the goal panel of a find level from the match state: title and icon depend on whether the
 * player is police, and a counter shows the hiders found out of the total. The counter is written
 * once directly and then again from a listener on the number of hiders left. On the level with
 * PlayId 0 the panel is also stopped and its hand hidden until the tutorial's click callback
 * restarts the hand.
 */
#include "ui/hud/UI_PanelFindBaby.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/LevelModels.h"
#include "game/match/MatchState.h"
#include "ui/ingame/UI_Tutorial.h"

REGISTER_COMPONENT(UI_PanelFindBaby, [](auto& f) {
    f.Field("Panel", &UI_PanelFindBaby::Panel);
    f.Field("Hand", &UI_PanelFindBaby::Hand);
    f.Field("TxtTimer", &UI_PanelFindBaby::TxtTimer);
    f.Field("TxtTitle", &UI_PanelFindBaby::TxtTitle);
    f.Field("TxtBabyCount", &UI_PanelFindBaby::TxtBabyCount);
    f.Field("IconAvatar", &UI_PanelFindBaby::IconAvatar);
    f.Field("Atlas", &UI_PanelFindBaby::Atlas);
});

void UI_PanelFindBaby::ShowRule(MatchState& state) {
    const LevelConfig& level = state.Row();
    const bool isPolice = level.CharacterType == GameEnum::CharacterType::Police;
    if (TxtTitle) TxtTitle->SetText(isPolice ? "抓住所有的小偷" : "找到所有孩子");
    if (IconAvatar) IconAvatar->SetSprite(Atlas, isPolice ? "c_icon_thief" : "c_icon_baby");

    const int32_t total = state.HidersTotal();
    ShowFound(state.HidersFound(), total);
    engine::Ref<UI_PanelFindBaby> self(this);
    MatchState* match = &state;
    // The number the event carries is ignored: the found count is read back from the match, while
    // the total stays the one captured here.
    state.HidersLeftChanged.AddListener([self, match, total](int32_t) {
        if (self) self->ShowFound(match->HidersFound(), total);
    });

    if (LevelModels::GetData().PlayId == 0) {
        // First level: the hint waits for the tutorial card to be dismissed.
        Stop();
        if (Hand) Hand->SetActive(false);
        UI_Tutorial::Instance()->ClickCallback.AddListener([self] {
            if (self) self->RestartHand();
        });
    }
}

void UI_PanelFindBaby::ShowFound(int32_t found, int32_t total) {
    if (TxtBabyCount) TxtBabyCount->SetText(std::to_string(found) + "/" + std::to_string(total));
}
