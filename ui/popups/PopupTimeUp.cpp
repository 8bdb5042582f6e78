/*
 * Offers more match time for a video when the clock runs out, holding the bots from Show until
 * Hide and adding Constants::AddTimeUpKey to the mission as the reward.
 */
#include "ui/popups/PopupTimeUp.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/SoundUtils.h"
#include "game/Constants.h"
#include "game/match/Mission.h"
#include "services/GameAnalytic.h"
#include "ui/popups/EndGameFlow.h"

REGISTER_COMPONENT(PopupTimeUp, [](auto& f) {
    f.Field("PopupBase", &PopupTimeUp::PopupBase);
    f.Field("ButtonNoThanks", &PopupTimeUp::ButtonNoThanks);
});

void PopupTimeUp::Show() {
    Open();
    SoundUtils::TimeUp();
    GameAnalytic::TimeUp();
    if (Mission* mission = EndGameFlow::RunningMission("PopupTimeUp")) mission->StopAllBot(true);
}

void PopupTimeUp::Hide() {
    EndGameOffer::Hide();
    // Pairs with StopAllBot(true) in Show, so a close that bypasses this override would leave the
    // bots stopped.
    if (Mission* mission = EndGameFlow::RunningMission("PopupTimeUp")) mission->StopAllBot(false);
}

void PopupTimeUp::GiveVideoReward() {
    if (Mission* mission = EndGameFlow::RunningMission("PopupTimeUp")) mission->AddTime(Constants::AddTimeUpKey);
}
