/*
 * Shows the hider and seeker numbers of the match. Init reads both from the match state, then a
 * listener keeps the hider number current, while the seeker number is written only in Init.
 */
#include "ui/hud/UI_PlayerCount.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/Mission.h"

REGISTER_COMPONENT(UI_PlayerCount, [](auto& f) {
    f.Field("IconBot", &UI_PlayerCount::IconBot);
    f.Field("IconEnemy", &UI_PlayerCount::IconEnemy);
    f.Field("TxtNumberBaby", &UI_PlayerCount::TxtNumberBaby);
    f.Field("TxtNumberAdult", &UI_PlayerCount::TxtNumberAdult);
    f.Field("Atlas", &UI_PlayerCount::Atlas);
});

void UI_PlayerCount::Init() {
    if (IconBot) IconBot->SetSprite(Atlas, "c_icon_baby");
    if (IconEnemy) IconEnemy->SetSprite(Atlas, "c_icon_dad");
    MatchState& state = Mission::Instance()->State();
    // The player is counted with the side it plays.
    const int isChild = state.IsPlayerCounted() ? 1 : 0;
    ShowHiders(state.HidersLeft());
    // A player who is not counted among the hiders is added here: with NumberAdult 1 the text is 2
    // for such a player and 1 for a counted one.
    if (TxtNumberAdult) TxtNumberAdult->SetText(std::to_string(state.Row().NumberAdult + (1 - isChild)));
    engine::Ref<UI_PlayerCount> self(this);
    state.HidersLeftChanged.AddListener([self](int32_t left) {
        if (self) self->ShowHiders(left);
    });
}

void UI_PlayerCount::ShowHiders(int32_t left) {
    _currentCount = left;
    if (TxtNumberBaby) TxtNumberBaby->SetText(std::to_string(left));
}
