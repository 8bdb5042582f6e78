#include "ui/popups/PopupTimeUp.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/SoundUtils.h"
#include "game/Constants.h"
#include "game/match/Mission.h"
#include "services/AdsManager.h"
#include "services/AdsRewardID.h"
#include "services/GameAnalytic.h"
#include "ui/home/ChildLookup.h"
#include "ui/home/UI_Diamond.h"
#include "ui/popups/EndGameFlow.h"

REGISTER_COMPONENT(PopupTimeUp, [](auto& f) {
    f.Field("PopupBase", &PopupTimeUp::PopupBase);
    f.Field("ButtonNoThanks", &PopupTimeUp::ButtonNoThanks);
});

void PopupTimeUp::Awake() {
    MonoBase::Awake();
    EndGameFlow::InstallHooks();
    HookChildClick(gameObject(), "ButtonWatch", this, &PopupTimeUp::OnClick);
    HookClick(ButtonNoThanks.Get(), this, &PopupTimeUp::OnClickNoThanks);
}

void PopupTimeUp::Show() {
    if (PopupBase) PopupBase->Show();
    else engine::Log::Error("PopupTimeUp: PopupBase is not set, the offer cannot open");
    EndGameFlow::EnterPopup();
    SoundUtils::TimeUp();
    StartCoroutine("NoThanksRoutine", EndGameFlow::ShowNoThanksRoutine(ButtonNoThanks));
    GameAnalytic::TimeUp();
    if (Mission* mission = EndGameFlow::RunningMission("PopupTimeUp")) mission->StopAllBot(true);
}

void PopupTimeUp::Hide() {
    if (PopupBase) PopupBase->Exit();
    EndGameFlow::LeaveToMatch();
    if (Mission* mission = EndGameFlow::RunningMission("PopupTimeUp")) mission->StopAllBot(false);
}

void PopupTimeUp::OnClick() {
    if (!IsShow()) return;
    engine::Ref<PopupTimeUp> self(this);
    AdsManager::Instance()->ShowRewardVideo(AdsRewardID::TimeUp, [self](int id) {
        if (id != AdsRewardID::TimeUp) return;
        if (PopupTimeUp* popup = self.Get()) popup->OnExtraTimePaid();
    });
}

void PopupTimeUp::OnExtraTimePaid() {
    // The offer was declined meanwhile: the clock of a finished match is not restarted.
    if (!IsShow()) return;
    if (Mission* mission = EndGameFlow::RunningMission("PopupTimeUp")) mission->AddTime(Constants::AddTimeUpKey);
    UI_Diamond::Instance()->UpdateDiamond(Constants::DiamondBonusVideoAds);
    Hide();
}

void PopupTimeUp::OnClickNoThanks() {
    if (!IsShow()) return;
    if (PopupBase) PopupBase->Exit();
    EndGameFlow::ShowResult(GameEnum::EndGameType::Lose);
}
