#pragma once
#include "services/AdsRewardID.h"
#include "ui/popups/EndGameOffer.h"

// The clock ran out: 30 more seconds for a video, or go on to the results.
class PopupTimeUp : public EndGameOffer<PopupTimeUp> {
public:
    PopupTimeUp() : EndGameOffer(AdsRewardID::TimeUp) {}

    // The bots stand still while the offer is up.
    void Show();
    void Hide() override;

private:
    void GiveVideoReward() override;
};
