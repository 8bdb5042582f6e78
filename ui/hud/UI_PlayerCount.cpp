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
    const LevelConfig& level = Mission::Instance()->GetLevelConfig();
    // The player is counted with the side it plays.
    int isChild = level.CharacterType == GameEnum::CharacterType::Baby ? 1 : 0;
    _currentCount = level.NumberBaby + isChild;
    if (TxtNumberBaby) TxtNumberBaby->SetText(std::to_string(_currentCount));
    if (TxtNumberAdult) TxtNumberAdult->SetText(std::to_string(level.NumberAdult + (1 - isChild)));
}

void UI_PlayerCount::UpdatePlayerCount(int value) {
    _currentCount -= value;
    if (TxtNumberBaby) TxtNumberBaby->SetText(std::to_string(_currentCount));
    CountCallback.Invoke(_currentCount);
    if (_currentCount <= 0) EndCallback.Invoke();
}
