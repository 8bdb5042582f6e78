/*
 * Pays the match's base prize as the results open, then offers the gold again times the arrow's
 * multiplier for a video, or a plain exit; both ways reload the game scene. Show sets _totalGold,
 * which the button text and the video payment both build on. _isShown and _isEnded keep the order:
 * no button works before Show, and none after EndMatch.
 */
#include "ui/popups/PopupWin.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "framework/SoundUtils.h"
#include "game/Constants.h"
#include "game/match/Mission.h"
#include "services/AdsManager.h"
#include "services/AdsRewardID.h"
#include "services/GameAnalytic.h"
#include "ui/home/ChildLookup.h"
#include "ui/home/UI_Diamond.h"
#include "ui/home/UI_Gold.h"
#include "ui/popups/EndGameFlow.h"
#include "ui/popups/RewardVideo.h"

REGISTER_COMPONENT(PopupWin, [](auto& f) {
    f.Field("PopupBase", &PopupWin::PopupBase);
    f.Field("ButtonNoThanks", &PopupWin::ButtonNoThanks);
    f.Field("WinPanel", &PopupWin::WinPanel);
    f.Field("GoldPanel", &PopupWin::GoldPanel);
    f.Field("TxtGold", &PopupWin::TxtGold);
    f.Field("TxtGoldButton", &PopupWin::TxtGoldButton);
    f.Field("TxtDiamond", &PopupWin::TxtDiamond);
    f.Field("WinArrow", &PopupWin::WinArrow);
    f.Field("TxtTitle", &PopupWin::TxtTitle);
});

void PopupWin::Awake() {
    MonoBase::Awake();
    EndGameFlow::InstallHooks();
    HookChildClick(gameObject(), "ButtonReward", this, &PopupWin::OnClickReward);
    HookClick(ButtonNoThanks.Get(), this, &PopupWin::OnClickNoThanks);
}

int PopupWin::Multiplier() const {
    // Zero means the watch button has not been tapped, so the swinging arrow is read live. Without
    // an arrow the multiplier is 1.
    if (_chosenMultiplier > 0) return _chosenMultiplier;
    return WinArrow ? WinArrow->Value() : 1;
}

void PopupWin::Show(GameEnum::EndGameType type) {
    if (_isShown) {
        engine::Log::Warning("PopupWin: the results are already on screen; the match is not paid twice");
        return;
    }
    // Set before anything is paid, so a repeated Show stops at the check above. Nothing in this
    // class clears it again.
    _isShown = true;
    if (PopupBase) PopupBase->Show();
    else engine::Log::Error("PopupWin: PopupBase is not set, the results cannot open");
    EndGameFlow::EnterPopup();
    SoundUtils::Win();
    StartCoroutine("NoThanksRoutine", EndGameFlow::ShowNoThanksRoutine(ButtonNoThanks));

    // May be null; the prize is still paid and shown then, and only FinishMatch is skipped.
    Mission* mission = EndGameFlow::RunningMission("PopupWin");
    if (TxtTitle) TxtTitle->SetText(type == GameEnum::EndGameType::Win ? WinTitle : LoseTitle);
    switch (type) {
        case GameEnum::EndGameType::Lose:
            if (GoldPanel) GoldPanel->SetAnchoredPosition(LoseGoldPanelPosition);
            if (WinPanel) WinPanel->SetActive(false);
            _totalGold = Constants::GoldLose;
            if (TxtGold) TxtGold->SetText(std::to_string(_totalGold));
            UI_Gold::Instance()->UpdateGold(_totalGold);
            if (mission) mission->FinishMatch(type);
            GameAnalytic::Lose();
            break;
        case GameEnum::EndGameType::Win:
            if (WinPanel) WinPanel->SetActive(true);
            _totalGold = Constants::GoldWin;
            if (TxtGold) TxtGold->SetText(std::to_string(_totalGold));
            if (TxtDiamond) TxtDiamond->SetText(std::to_string(Constants::DiamondWin));
            UI_Gold::Instance()->UpdateGold(_totalGold);
            UI_Diamond::Instance()->UpdateDiamond(Constants::DiamondWin);
            GameAnalytic::Win();
            if (mission) mission->FinishMatch(type);
            break;
    }
}

void PopupWin::Update() {
    if (!_isShown || !TxtGoldButton) return;
    // Follows the arrow frame by frame until the tap fixes the multiplier, after which the amount
    // stands still.
    TxtGoldButton->SetText(std::to_string(_totalGold * Multiplier()));
}

void PopupWin::OnClickReward() {
    if (!_isShown || _isEnded) return;
    // The player chose where the arrow stands now; the video pays that, however long it plays.
    if (_chosenMultiplier == 0) {
        // Taken only on the first tap. If the video does not pay, a further tap asks for it again
        // with the same multiplier, so the player cannot try for a better one.
        _chosenMultiplier = WinArrow ? WinArrow->Value() : 1;
        if (WinArrow) WinArrow->StopTween();
    }
    ShowRewardVideoFor(this, AdsRewardID::WinReward, &PopupWin::OnRewardPaid);
}

void PopupWin::OnRewardPaid() {
    // A late reward after no-thanks (or a second one) must not pay again.
    if (!_isShown || _isEnded) return;
    // Comes on top of the base gold paid in Show: with a base of 50 and the arrow on 3, the player
    // gets 50 there and 150 here, 200 in all.
    UI_Gold::Instance()->UpdateGold(_totalGold * Multiplier());
    UI_Diamond::Instance()->UpdateDiamond(Constants::DiamondBonusVideoAds);
    EndMatch();
}

void PopupWin::OnClickNoThanks() {
    if (!_isShown || _isEnded) return;
    AdsManager::Instance()->ShowInter();
    EndMatch();
}

void PopupWin::EndMatch() {
    // Set before the reload is asked for, so a tap or a late reward that arrives while this scene
    // still stands is dropped.
    _isEnded = true;
    engine::SceneManager::LoadScene(Constants::GameScene);
}
