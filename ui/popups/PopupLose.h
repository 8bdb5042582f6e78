#pragma once
#include "services/AdsRewardID.h"
#include "ui/popups/EndGameOffer.h"

// After a death: revive where the player fell for a video, or go on to the results.
class PopupLose : public EndGameOffer<PopupLose> {
public:
    PopupLose() : EndGameOffer(AdsRewardID::Revive) {}

    void Show();

private:
    void GiveVideoReward() override;
};
