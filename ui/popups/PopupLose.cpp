/*
 * Opens the revive offer with its sound and logs the death under the running level's PlayId, then
 * revives the player through P_Controller when the video has paid.
 */
#include "ui/popups/PopupLose.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/SoundUtils.h"
#include "game/match/Mission.h"
#include "game/player/P_Controller.h"
#include "services/GameAnalytic.h"
#include "ui/popups/EndGameFlow.h"

REGISTER_COMPONENT(PopupLose, [](auto& f) {
    f.Field("PopupBase", &PopupLose::PopupBase);
    f.Field("ButtonNoThanks", &PopupLose::ButtonNoThanks);
});

void PopupLose::Show() {
    Open();
    SoundUtils::Lose();
    // With no running mission there is no PlayId to log, so the offer opens without the report.
    if (Mission* mission = EndGameFlow::RunningMission("PopupLose")) GameAnalytic::Die(mission->GetLevelConfig().PlayId);
}

void PopupLose::GiveVideoReward() {
    if (P_Controller::HasInstance())
        P_Controller::Instance()->Reborn();
    else
        engine::Log::Error("PopupLose: no player character to revive");
}
