#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/PopupBase.h"
#include "framework/SingletonGame.h"

// An offer the match makes before it is lost (a death, the clock out): a rewarded video puts the
// player back into the match, "no thanks" goes on to the results. The concrete offer says what
// the video gives and what else it does on showing; instantiated for PopupLose and PopupTimeUp.
template <class Popup>
class EndGameOffer : public SingletonGame<Popup> {
public:
    engine::Ref<::PopupBase> PopupBase;
    engine::Ref<engine::GameObject> ButtonNoThanks;  // starts inactive in the template

    // Back to the match.
    virtual void Hide();
    void OnClick();
    void OnClickNoThanks();

    bool IsShow() const { return PopupBase && PopupBase->IsShow(); }

    void Awake() override;

protected:
    explicit EndGameOffer(int videoRewardId) : _videoRewardId(videoRewardId) {}

    // Over the paused match; the no-thanks button follows after a delay.
    void Open();
    // What the paid video gives; the offer then closes back to the match.
    virtual void GiveVideoReward() = 0;

private:
    void OnVideoPaid();

    int _videoRewardId;
};
