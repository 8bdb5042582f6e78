#include "ui/hud/MatchHud.h"

#include "ui/hud/UI_Chat.h"

#include "game/match/MatchScreens.h"
#include "game/match/Mission.h"
#include "ui/choose/WheelChooseCharacter.h"
#include "ui/hud/PendingPopups.h"
#include "ui/hud/UI_Hud.h"
#include "ui/hud/UI_PanelCollectItem.h"
#include "ui/hud/UI_PanelFindBaby.h"
#include "ui/hud/UI_PanelHideBaby.h"
#include "ui/hud/UI_PlayerCount.h"
#include "ui/ingame/UI_ButtonBooster.h"
#include "ui/ingame/UI_ButtonCameraView.h"
#include "ui/ingame/UI_ButtonCardBoard.h"

namespace {

void StartControls(Mission& mission) {
    const LevelConfig& level = mission.GetLevelConfig();
    // The in-match controls first: the camera-view button lives under them and is found only once shown.
    UI_Hud::Instance()->ShowUi(true);
    UI_PlayerCount::Instance()->Init();
    UI_ButtonCameraView::Instance()->Init();
    UI_ButtonBooster::Instance()->Init();
    switch (level.LevelType) {
        case GameEnum::LevelType::BabyHide:
            UI_PanelHideBaby::Instance()->Show();
            // The quick-chat lines are a hider's taunts: the panel comes with the hiding.
            UI_Chat::Instance()->Show();
            break;
        case GameEnum::LevelType::FindBaby: UI_PanelFindBaby::Instance()->Show(); break;
        case GameEnum::LevelType::Collect: UI_PanelCollectItem::Instance()->Show(); break;
    }
    // Only a child can disguise itself.
    if (level.CharacterType != GameEnum::CharacterType::Baby) UI_ButtonCardBoard::Instance()->Hide();
}

}  // namespace

void MatchHud::InstallHooks() {
    MatchScreens::ShowControls = [](bool status) {
        if (UI_Hud::HasInstance()) UI_Hud::Instance()->ShowUi(status);
    };
    MatchScreens::PlaceWheel = [](engine::Transform* point) { WheelChooseCharacter::Instance()->SetPosition(point); };
    MatchScreens::StartControls = StartControls;
    MatchScreens::ShowTimeUp = [] { PendingPopups::TimeUp(); };
}
