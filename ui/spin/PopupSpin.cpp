/*
 * Runs the lucky wheel from opening the popup to paying the prize. A free or video spin goes
 * through Spin, which draws the prize first, and SpinTo, which merely turns the wheel to the slot
 * showing it. OnSpinComplete then pays, shows the payout and starts a waiting video spin. _isSpin
 * is true during the turn and blocks closing and further clicks. Beside this, a coroutine keeps
 * the free-spin label in step with the countdown held by WheelModels.
 */
#include "ui/spin/PopupSpin.h"

#include "data/WheelModels.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/StringUtils.h"
#include "game/Constants.h"
#include "services/AdsManager.h"
#include "services/AdsRewardID.h"
#include "ui/home/UI_Diamond.h"
#include "ui/hud/ButtonHook.h"
#include "ui/scenes/MenuScene.h"
#include "ui/spin/SpinPayout.h"
#include "ui/spin/UI_SpinPrize.h"
#include "ui/spin/WheelSlot.h"

REGISTER_COMPONENT(PopupSpin, [](auto& f) {
    f.Field("PopupBase", &PopupSpin::PopupBase)
        .Field("Wheel", &PopupSpin::Wheel)
        .Field("Curve", &PopupSpin::Curve)
        .Field("TxtFreeSpin", &PopupSpin::TxtFreeSpin)
        .Field("Slots", &PopupSpin::Slots)
        .Field("ButtonClose", &PopupSpin::ButtonClose)
        .Field("ButtonFree", &PopupSpin::ButtonFree)
        .Field("ButtonVideo", &PopupSpin::ButtonVideo)
        .Field("SpinPrize", &PopupSpin::SpinPrize);
});

using Item = GameEnum::ItemType;

void PopupSpin::Awake() {
    MonoBase::Awake();
    HookClick(ButtonClose.Get(), this, &PopupSpin::Hide);
    HookClick(ButtonFree.Get(), this, &PopupSpin::OnClickSpinFree);
    HookClick(ButtonVideo.Get(), this, &PopupSpin::OnClickVideo);
    if (Slots.size() != WheelModels::DataList().size())
        engine::Log::Error("PopupSpin: ", Slots.size(), " wheel slots for ", WheelModels::DataList().size(),
                           " prizes");
}

void PopupSpin::Start() { WheelModels::CheckDailyFreeSpin(); }

UI_SpinPrize* PopupSpin::Prizes() const {
    return SpinPrize ? SpinPrize.Get() : UI_SpinPrize::Instance();
}

void PopupSpin::Show() {
    ::PopupBase* popup = PopupBase.Get();
    // Tested before anything else, so a popup that cannot open does not hide the menu's UI either.
    if (!popup) {
        engine::Log::Error("PopupSpin: PopupBase is not set, the wheel cannot open");
        return;
    }
    popup->Show();
    LoadItemInWheel();
    MenuScene::Instance()->VisibleUiWhenPopupShow(false);
    if (WheelModels::GetData().IsCanSpin)
        ShowFree();
    else
        CheckCountDownTime();
    Prizes()->Refresh();
}

void PopupSpin::Hide() {
    ::PopupBase* popup = PopupBase.Get();
    // The IsShow test keeps a repeated close from showing a second interstitial.
    if (_isSpin || !popup || !popup->IsShow()) return;
    AdsManager::Instance()->ShowInter();
    MenuScene::Instance()->VisibleUiWhenPopupShow(true);
    popup->Hide();
}

// Lays the sectors out anew and draws them; ShowSectors alone redraws the present layout, as after
// an item prize.
void PopupSpin::LoadItemInWheel() {
    WheelModels::LayOutSectors();
    ShowSectors();
}

void PopupSpin::ShowSectors() {
    const auto& sectors = WheelModels::DataList();
    _wheelBaseList.clear();
    _goldList.clear();
    _diamondList.clear();
    // The shortest of the three lists sets the limit. Empty slots are skipped, so an index into
    // _wheelBaseList can differ from one into Slots: if Slots[2] is empty, Slots[3] lands at index
    // 2. SpinTo and OnSpinComplete take indexes into _wheelBaseList.
    for (size_t i = 0; i < Slots.size() && i < sectors.size() && i < _angles.size(); ++i) {
        WheelSlot* slot = Slots[i].Get();
        if (!slot) continue;
        slot->Config(sectors[i], _angles[i]);
        _wheelBaseList.push_back(Slots[i]);
        if (sectors[i].Type == Item::Gold) _goldList.push_back(Slots[i]);
        if (sectors[i].Type == Item::Diamond) _diamondList.push_back(Slots[i]);
    }
}

void PopupSpin::OnClickSpinFree() {
    // _isSpin is tested first, so a click during a turn does not use up the free spin.
    if (_isSpin || !WheelModels::TakeFreeSpin()) return;
    Spin();
    // Taking it started the countdown, or found a stale one over and gave the free spin back.
    if (WheelModels::GetData().IsCanSpin)
        ShowFree();
    else
        CheckCountDownTime();
}

void PopupSpin::OnClickVideo() {
    if (_isSpin) return;
    // The video may outlast the popup, so the callback holds a Ref and checks it instead of
    // keeping a bare this.
    engine::Ref<PopupSpin> self(this);
    AdsManager::Instance()->ShowRewardVideo(AdsRewardID::LuckyWheel, [self](int id) {
        PopupSpin* popup = self.Get();
        if (id != AdsRewardID::LuckyWheel || !popup) return;
        // A paid spin is never lost: one that arrives mid-turn runs after it.
        if (popup->_isSpin)
            ++popup->_videoSpinsWaiting;
        else
            popup->Spin();
        UI_Diamond::Instance()->UpdateDiamond(Constants::DiamondBonusVideoAds);
    });
}

void PopupSpin::Spin() {
    // Covers a spin asked for before the popup was ever shown, when no slot has been configured.
    if (_wheelBaseList.empty()) LoadItemInWheel();
    const ::WheelConfig& prize = WheelModels::DrawPrize();
    for (size_t i = 0; i < _wheelBaseList.size(); ++i)
        if (WheelSlot* slot = _wheelBaseList[i].Get(); slot && slot->WheelConfig().Id == prize.Id) {
            SpinTo(static_cast<int>(i));
            return;
        }
    engine::Log::Error("PopupSpin: no slot shows prize ", prize.Id);
}

void PopupSpin::SpinTo(int index) {
    // A bad index is refused before _isSpin is set; otherwise no turn would end to clear it and
    // the wheel would stay locked.
    if (index < 0 || index >= static_cast<int>(_wheelBaseList.size()) || !_wheelBaseList[index]) return;
    _isSpin = true;
    _angleIndex = index;
    engine::Ref<PopupSpin> self(this);
    auto onComplete = [self, index] {
        if (PopupSpin* popup = self.Get()) popup->OnSpinComplete(index);
    };
    // With no wheel to turn, the spin completes at once and the prize is still paid.
    if (!Wheel) {
        onComplete();
        return;
    }
    // Turning back by the slot's angle brings it to zero, on top of the full turns: for 90 the
    // target is 2520 - 90 = 2430, six turns and 270 degrees.
    float target = FullTurns - _wheelBaseList[index]->Angle();
    engine::Tween tween =
        engine::Tweens::LocalRotate(Wheel.Get(), {0.f, 0.f, target}, SpinTime, engine::RotateMode::FastBeyond360);
    if (!Curve.Empty()) tween.SetEase(Curve);
    tween.OnComplete(onComplete);
}

void PopupSpin::OnSpinComplete(int index) {
    // Cleared at the start, since a waiting spin begun at the end of this method sets it again.
    _isSpin = false;
    WheelSlot* slot = index < static_cast<int>(_wheelBaseList.size()) ? _wheelBaseList[index].Get() : nullptr;
    if (!slot) return;
    // A copy, so the type tested after PaySpin is still that of the prize drawn, even if paying it
    // changes the sector.
    const ::WheelConfig prize = slot->WheelConfig();
    const WheelPayout payout = WheelModels::PaySpin(prize.Id);
    Prizes()->Refresh();
    SpinPayout::Show(payout);
    // After an item prize the model offers another unowned item (or a diamond): show it.
    if (prize.Type == Item::Skin || prize.Type == Item::Box) ShowSectors();
    // One waiting spin is taken per completed turn: with two waiting, the first runs now and the
    // second when that one ends.
    if (_videoSpinsWaiting > 0) {
        --_videoSpinsWaiting;
        Spin();
    }
}

void PopupSpin::CheckCountDownTime() {
    int left = WheelModels::CheckFreeSpinCountdown();
    if (left <= 0) {
        ShowFree();
        return;
    }
    // Shown at once because the routine waits a second before its first update; the old routine is
    // stopped so that two never write the label together.
    ShowTimeLeft(left);
    StopCoroutine("CountDownRoutine");
    StartCoroutine("CountDownRoutine", CountDownRoutine());
}

void PopupSpin::ShowFree() {
    StopCoroutine("CountDownRoutine");
    _timeFreeSpin = 0;
    if (TxtFreeSpin) TxtFreeSpin->SetText(FreeLabel);
}

void PopupSpin::ShowTimeLeft(int seconds) {
    _timeFreeSpin = seconds;
    if (TxtFreeSpin) TxtFreeSpin->SetText(StringUtils::ConvertSecondTo_H_M_S(seconds));
}

engine::Routine PopupSpin::CountDownRoutine() {
    while (true) {
        // Real time, so a paused or slowed game clock does not hold up the label.
        co_await engine::WaitForSecondsRealtime{1.f};
        // Read from the stored start every second, not counted down here: a frozen or suspended
        // game and a changed clock cannot put the label off.
        if (WheelModels::GetData().IsCanSpin) break;
        int left = WheelModels::CheckFreeSpinCountdown();
        if (left <= 0) break;
        ShowTimeLeft(left);
    }
    // Does what ShowFree does except for StopCoroutine, as the routine is ending by itself here.
    _timeFreeSpin = 0;
    if (TxtFreeSpin) TxtFreeSpin->SetText(FreeLabel);
}
