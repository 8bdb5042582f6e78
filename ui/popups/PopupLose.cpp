#include "ui/popups/PopupLose.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/SoundUtils.h"
#include "game/Constants.h"
#include "game/match/Mission.h"
#include "game/player/P_Controller.h"
#include "services/AdsManager.h"
#include "services/AdsRewardID.h"
#include "services/GameAnalytic.h"
#include "ui/home/ChildLookup.h"
#include "ui/home/UI_Diamond.h"
#include "ui/popups/EndGameFlow.h"

REGISTER_COMPONENT(PopupLose, [](auto& f) {
    f.Field("PopupBase", &PopupLose::PopupBase);
    f.Field("ButtonNoThanks", &PopupLose::ButtonNoThanks);
});

void PopupLose::Awake() {
    MonoBase::Awake();
    EndGameFlow::InstallHooks();
    HookChildClick(gameObject(), "ButtonWatch", this, &PopupLose::OnClick);
    HookClick(ButtonNoThanks.Get(), this, &PopupLose::OnClickNoThanks);
}

void PopupLose::Show() {
    if (PopupBase) PopupBase->Show();
    else engine::Log::Error("PopupLose: PopupBase is not set, the offer cannot open");
    EndGameFlow::EnterPopup();
    SoundUtils::Lose();
    StartCoroutine("NoThanksRoutine", EndGameFlow::ShowNoThanksRoutine(ButtonNoThanks));
    if (Mission* mission = EndGameFlow::RunningMission("PopupLose")) GameAnalytic::Die(mission->GetLevelConfig().PlayId);
}

void PopupLose::Hide() {
    if (PopupBase) PopupBase->Exit();
    EndGameFlow::LeaveToMatch();
}

void PopupLose::OnClick() {
    if (!IsShow()) return;
    engine::Ref<PopupLose> self(this);
    AdsManager::Instance()->ShowRewardVideo(AdsRewardID::Revive, [self](int id) {
        if (id != AdsRewardID::Revive) return;
        if (PopupLose* popup = self.Get()) popup->OnRevivePaid();
    });
}

void PopupLose::OnRevivePaid() {
    // The offer was declined meanwhile: the results are on, nobody is revived behind them.
    if (!IsShow()) return;
    if (P_Controller::HasInstance())
        P_Controller::Instance()->Reborn();
    else
        engine::Log::Error("PopupLose: no player character to revive");
    UI_Diamond::Instance()->UpdateDiamond(Constants::DiamondBonusVideoAds);
    Hide();
}

void PopupLose::OnClickNoThanks() {
    if (!IsShow()) return;
    if (PopupBase) PopupBase->Exit();
    EndGameFlow::ShowResult(GameEnum::EndGameType::Lose);
}
