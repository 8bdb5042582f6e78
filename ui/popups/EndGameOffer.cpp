/*
 * Runs the shared course of the death and time-up offers. Open shows the popup, switches the HUD
 * and starts the delayed no-thanks button. From there a paid video gives the reward and returns to
 * the match through Hide, while declining goes on to the results. Both ways out check IsShow
 * first, so only the first of them takes effect.
 */
#include "ui/popups/EndGameOffer.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "game/Constants.h"
#include "ui/home/ChildLookup.h"
#include "ui/home/UI_Diamond.h"
#include "ui/popups/EndGameFlow.h"
#include "ui/popups/PopupLose.h"
#include "ui/popups/PopupTimeUp.h"
#include "ui/popups/RewardVideo.h"

template <class Popup>
void EndGameOffer<Popup>::Awake() {
    MonoBase::Awake();
    EndGameFlow::InstallHooks();
    HookChildClick(this->gameObject(), "ButtonWatch", this, &EndGameOffer::OnClick);
    HookClick(ButtonNoThanks.Get(), this, &EndGameOffer::OnClickNoThanks);
}

template <class Popup>
void EndGameOffer<Popup>::Open() {
    if (PopupBase) PopupBase->Show();
    else engine::Log::Error(engine::TypeName<Popup>(), ": PopupBase is not set, the offer cannot open");
    EndGameFlow::EnterPopup();
    this->StartCoroutine("NoThanksRoutine", EndGameFlow::ShowNoThanksRoutine(ButtonNoThanks));
}

template <class Popup>
void EndGameOffer<Popup>::Hide() {
    if (PopupBase) PopupBase->Exit();
    EndGameFlow::LeaveToMatch();
}

template <class Popup>
void EndGameOffer<Popup>::OnClick() {
    if (!IsShow()) return;
    ShowRewardVideoFor(this, _videoRewardId, &EndGameOffer::OnVideoPaid);
}

template <class Popup>
void EndGameOffer<Popup>::OnVideoPaid() {
    // Declined meanwhile: the results are on, the match behind them is not taken up again.
    if (!IsShow()) return;
    // The concrete offer's own reward comes first, then the diamond bonus that both offers share,
    // and the popup closes last.
    GiveVideoReward();
    UI_Diamond::Instance()->UpdateDiamond(Constants::DiamondBonusVideoAds);
    Hide();
}

template <class Popup>
void EndGameOffer<Popup>::OnClickNoThanks() {
    if (!IsShow()) return;
    // Exits the popup directly instead of calling Hide, which would bring the match widgets back
    // just before the results open.
    if (PopupBase) PopupBase->Exit();
    EndGameFlow::ShowResult(GameEnum::EndGameType::Lose);
}

// The member bodies live in this source file, so only the types instantiated here will link. A
// further offer needs its own line.
template class EndGameOffer<PopupLose>;
template class EndGameOffer<PopupTimeUp>;
