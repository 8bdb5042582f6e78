/*
 * Offers a rewarded video for gold or diamonds and pays the amount once the video is paid. Show
 * stores the currency and fills in the texts and icon, OnClick starts the video, and OnClaimPaid
 * grants, displays and announces the reward. The stored currency links these steps.
 */
#include "ui/popups/PopupClaimCost.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/i18n/Translation.h"
#include "engine/scene/ComponentRegistry.h"
#include "services/AdsRewardID.h"
#include "ui/home/ChildLookup.h"
#include "ui/home/UI_Diamond.h"
#include "ui/home/UI_Gold.h"
#include "ui/popups/PopupReward.h"
#include "ui/popups/RewardShowClass.h"
#include "ui/popups/RewardVideo.h"

REGISTER_COMPONENT(PopupClaimCost, [](auto& f) {
    f.Field("PopupBase", &PopupClaimCost::PopupBase);
    f.Field("DiamondReward", &PopupClaimCost::DiamondReward);
    f.Field("GoldReward", &PopupClaimCost::GoldReward);
    f.Field("TxtDescription", &PopupClaimCost::TxtDescription);
    f.Field("TxtValue", &PopupClaimCost::TxtValue);
    f.Field("Icon", &PopupClaimCost::Icon);
    f.Field("UiAtlas", &PopupClaimCost::UiAtlas);
});

void PopupClaimCost::Awake() {
    MonoBase::Awake();
    HookChildClick(gameObject(), "ButtonWatch", this, &PopupClaimCost::OnClick);
    HookChildClick(gameObject(), "ButtonClose", this, &PopupClaimCost::Hide);
}

void PopupClaimCost::Show(GameEnum::ItemType type) {
    if (PopupBase) PopupBase->Show();
    else engine::Log::Error("PopupClaimCost: PopupBase is not set, the offer cannot open");
    // Kept for OnClaimPaid, which reads it when the video pays, not when the button is clicked.
    _itemType = type;
    const bool gold = type == GameEnum::ItemType::Gold;
    if (TxtDescription) TxtDescription->SetText(gold ? N_("金币不足") : N_("钻石不足！"));
    if (Icon) Icon->SetSprite(UiAtlas, gold ? "gold_icon" : "diamond_icon");
    // With GoldReward at 500 the untranslated line reads "获得500". The same field is paid out
    // later, so text and payment agree.
    if (TxtValue) TxtValue->SetFormat(N_("获得{}"), {std::to_string(gold ? GoldReward : DiamondReward)});
}

void PopupClaimCost::OnClick() {
    if (!IsShow()) return;
    ShowRewardVideoFor(this, AdsRewardID::ClaimCost, &PopupClaimCost::OnClaimPaid);
}

void PopupClaimCost::OnClaimPaid() {
    // Closed meanwhile: a late reward pays nothing the player was not offered.
    if (!IsShow()) return;
    std::vector<RewardShowClass> rewards;
    if (_itemType == GameEnum::ItemType::Gold) {
        UI_Gold::Instance()->UpdateGold(GoldReward);
        // The list repeats the amount just paid so that the reward popup can display it.
        rewards.push_back({GameEnum::ItemType::Gold, GoldReward});
    } else {
        UI_Diamond::Instance()->UpdateDiamond(DiamondReward);
        rewards.push_back({GameEnum::ItemType::Diamond, DiamondReward});
    }
    // The currency has been added by now, so a missing reward popup costs only the display; the
    // callback and the closing still follow.
    if (PopupReward::HasInstance())
        PopupReward::Instance()->Show(rewards);
    else
        engine::Log::Error("PopupClaimCost: PopupReward is not in the scene; the claim was paid without showing it");
    // Listeners run while this offer is still open, with the new balance already in place.
    ClaimCallback.Invoke();
    if (PopupBase) PopupBase->Hide();
}

// Closing pays nothing and does not run ClaimCallback. A video still playing then finds IsShow()
// false when it pays.
void PopupClaimCost::Hide() {
    if (PopupBase) PopupBase->Hide();
}
