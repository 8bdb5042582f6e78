/*
 * Draws one calendar day and pays out its reward. Config stores the row and picks one of the
 * states from DailyRewardModels; a press or a paid video then leads to Claim. Claim records the
 * day and has the popup redraw every slot, this one included, before it updates the currency
 * displays and opens the reward popup. The saved calendar decides what is claimable, so each path
 * asks it again instead of trusting what is drawn.
 */
#include "ui/daily/DailyRewardSlot.h"

#include <string>
#include <vector>

#include "data/DailyRewardModels.h"
#include "engine/i18n/Translation.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/StringUtils.h"
#include "services/AdsManager.h"
#include "services/AdsRewardID.h"
#include "ui/daily/PopupDailyReward.h"
#include "ui/home/UI_Diamond.h"
#include "ui/home/UI_Gold.h"
#include "ui/hud/ButtonHook.h"
#include "ui/popups/PopupReward.h"

REGISTER_COMPONENT(DailyRewardSlot, [](auto& f) {
    f.Field("MainImage", &DailyRewardSlot::MainImage)
        .Field("GoldPanel", &DailyRewardSlot::GoldPanel)
        .Field("DiamondPanel", &DailyRewardSlot::DiamondPanel)
        .Field("ClaimPanel", &DailyRewardSlot::ClaimPanel)
        .Field("TxtGold", &DailyRewardSlot::TxtGold)
        .Field("TxtDiamond", &DailyRewardSlot::TxtDiamond)
        .Field("TxtDay", &DailyRewardSlot::TxtDay)
        .Field("ButtonWatchAds", &DailyRewardSlot::ButtonWatchAds)
        .Field("Active", &DailyRewardSlot::Active)
        .Field("Hand", &DailyRewardSlot::Hand)
        .Field("LockSprite", &DailyRewardSlot::LockSprite)
        .Field("CurrentSprite", &DailyRewardSlot::CurrentSprite)
        .Field("ClaimSprite", &DailyRewardSlot::ClaimSprite);
});

namespace {

// An unset reference is skipped, so a slot template may leave out any of these objects.
void Switch(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* o = go.Get()) o->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

void DailyRewardSlot::Awake() {
    MonoBase::Awake();
    HookClick(ButtonWatchAds.Get(), this, &DailyRewardSlot::OnClickWatch);
}

// Runs again on every redraw, so everything optional is switched off first and each state then
// turns on only what it needs.
void DailyRewardSlot::Config(const DailyRewardConfig& c) {
    _c = c;
    Switch(GoldPanel, false);
    Switch(DiamondPanel, false);
    Switch(ClaimPanel, false);
    StopWatchPulse();
    Switch(ButtonWatchAds, false);
    Switch(Active, false);
    Switch(Hand, false);
    if (engine::Text* day = TxtDay.Get()) day->SetFormat(N_("天{}"), {std::to_string(c.Day)});
    if (c.Gold > 0) {
        Switch(GoldPanel, true);
        SetText(TxtGold, StringUtils::FormatCurrency(c.Gold));
    }
    if (c.Diamond > 0) {
        Switch(DiamondPanel, true);
        SetText(TxtDiamond, StringUtils::FormatCurrency(c.Diamond));
    }

    // The three states are tested in order and the first two return early, so what follows them
    // handles locked days only.
    if (DailyRewardModels::IsCanClaim(c.Day)) {
        Switch(Active, true);
        if (MainImage) MainImage->SetSprite(CurrentSprite);
        // A redraw can reach a slot that is already pulsing; the old endless tween has to go
        // before a new one starts on the same scale.
        engine::Tweens::Kill(transform(), true);
        engine::Tweens::Scale(transform(), 1.1f, 0.3f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
        Switch(Hand, true);
        return;
    }
    if (DailyRewardModels::IsClaimed(c.Day)) {
        if (MainImage) MainImage->SetSprite(ClaimSprite);
        Switch(ClaimPanel, true);
        return;
    }
    if (MainImage) MainImage->SetSprite(LockSprite);
    // Only the day right after the last unlocked one offers the video, and only once the day
    // before it is claimed: with DayIndex 3, day 4 gets the button after day 3 has been claimed.
    if (c.Day == DailyRewardModels::GetData().DayIndex + 1 && DailyRewardModels::IsClaimed(c.Day - 1)) {
        Switch(ButtonWatchAds, true);
        if (engine::GameObject* button = ButtonWatchAds.Get())
            engine::Tweens::Scale(button->transform(), 1.2f, 0.3f)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void DailyRewardSlot::StopWatchPulse() {
    // Each redraw starts its own pulse; an old one left running would fight it.
    if (engine::GameObject* button = ButtonWatchAds.Get()) {
        engine::Tweens::Kill(button->transform());
        button->transform()->SetLocalScale({1, 1, 1});
    }
}

void DailyRewardSlot::OnPointerDown(const engine::PointerEventData&) {
    // Presses arrive in every state, so locked and claimed days are filtered out here.
    if (DailyRewardModels::IsCanClaim(_c.Day)) Claim();
}

void DailyRewardSlot::OnClickWatch() {
    // The slot may be gone when the video ends, so the callback looks it up through a Ref.
    engine::Ref<DailyRewardSlot> self(this);
    AdsManager::Instance()->ShowRewardVideo(AdsRewardID::DailyReward, [self](int id) {
        if (DailyRewardSlot* slot = self.Get()) slot->OnWatchPaid(id);
    });
}

void DailyRewardSlot::OnWatchPaid(int id) {
    if (id != AdsRewardID::DailyReward) return;
    // The video unlocks the day right after the last unlocked one, once: a second payment, or one
    // arriving after the day was unlocked by the calendar, must not skip a day.
    if (!DailyRewardModels::IsCanClaim(_c.Day)) {
        if (DailyRewardModels::IsClaimed(_c.Day) || _c.Day != DailyRewardModels::GetData().DayIndex + 1) return;
        DailyRewardModels::NextDay();
    }
    // Reached both when the video has just unlocked the day and when it had become claimable in
    // the meantime; asking again keeps a day that is still locked from being paid.
    if (DailyRewardModels::IsCanClaim(_c.Day)) Claim();
}

void DailyRewardSlot::Claim() {
    Switch(Hand, false);
    // The claim is recorded before Init, because the redraw takes each slot's state from the
    // calendar.
    DailyRewardModels::Claim(_c.Day);
    PopupDailyReward::Instance()->Init();
    // Config stops only the video button's pulse when it draws a claimed day, so the slot's own
    // pulse is ended here.
    engine::Tweens::Kill(transform());
    std::vector<RewardShowClass> rewards;
    if (_c.Gold > 0) {
        UI_Gold::Instance()->UpdateGold(_c.Gold);
        rewards.push_back({GameEnum::ItemType::Gold, _c.Gold});
    }
    if (_c.Diamond > 0) {
        UI_Diamond::Instance()->UpdateDiamond(_c.Diamond);
        rewards.push_back({GameEnum::ItemType::Diamond, _c.Diamond});
    }
    // Zero amounts add no entry: 100 gold and 0 diamonds show one reward, and a day with neither
    // opens no popup.
    if (!rewards.empty()) PopupReward::Instance()->Show(rewards);
}
