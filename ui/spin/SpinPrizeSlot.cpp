/*
 * Draws one milestone reward of the wheel and lets the player claim it by tapping. Config reads
 * the reward and its claim state from WheelModels and leaves the slot waiting, pulsing or ticked.
 * OnClick claims, shows the payout and runs Config again to reach the ticked state. _isTween and
 * _pulse together track the endless pulse, which StopPulse ends.
 */
#include "ui/spin/SpinPrizeSlot.h"

#include <optional>

#include "data/SkinModels.h"
#include "data/WheelModels.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "ui/hud/ButtonHook.h"
#include "ui/spin/SpinPayout.h"

REGISTER_COMPONENT(SpinPrizeSlot, [](auto& f) {
    f.Field("Id", &SpinPrizeSlot::Id)
        .Field("Icon", &SpinPrizeSlot::Icon)
        .Field("TxtNumberSpin", &SpinPrizeSlot::TxtNumberSpin)
        .Field("TxtValue", &SpinPrizeSlot::TxtValue)
        .Field("TickIcon", &SpinPrizeSlot::TickIcon)
        .Field("UiAtlas", &SpinPrizeSlot::UiAtlas)
        .Field("SkinAtlas", &SpinPrizeSlot::SkinAtlas)
        .Field("BoxAtlas", &SpinPrizeSlot::BoxAtlas);
});

using Item = GameEnum::ItemType;

void SpinPrizeSlot::Awake() {
    MonoBase::Awake();
    HookClick(gameObject(), this, &SpinPrizeSlot::OnClick);
}

void SpinPrizeSlot::Config() {
    const ::WheelReward* reward = WheelModels::GetRewardById(Id);
    // An unknown Id drops the stored reward and leaves the widgets as they are.
    if (!reward) {
        _reward.reset();
        return;
    }
    _reward = *reward;
    if (TickIcon) TickIcon->SetActive(false);
    if (engine::Image* icon = Icon.Get()) {
        switch (reward->Type) {
            case Item::Gold: icon->SetSprite(UiAtlas, "gold_icon"); break;
            case Item::Diamond: icon->SetSprite(UiAtlas, "diamond_icon"); break;
            case Item::Skin: icon->SetSprite(SkinAtlas, "s_" + std::to_string(reward->Data)); break;
            case Item::Box: icon->SetSprite(BoxAtlas, "box_" + std::to_string(reward->Data)); break;
        }
    }
    bool isCurrency = reward->Type == Item::Gold || reward->Type == Item::Diamond;
    if (TxtValue) TxtValue->SetText(isCurrency ? std::to_string(reward->Data) : "");
    if (TxtNumberSpin) {
        // Switched on again because the claimed state below hides it.
        TxtNumberSpin->gameObject()->SetActive(true);
        TxtNumberSpin->SetText(std::to_string(reward->NumberSpin));
    }

    WheelModels::MarkOwnedMilestone(Id);  // its skin was had elsewhere: claimed, unpaid
    if (!WheelModels::IsClaimWheelReward(Id)) {
        // With NumberSpin 10, nine spins leave the slot still and the tenth starts the pulse.
        // _isTween keeps a repeated Config from stacking a second endless tween on the first.
        if (WheelModels::GetData().NumberWheel >= reward->NumberSpin && !_isTween) {
            _isTween = true;
            _pulse = engine::Tweens::Scale(transform(), 1.1f, 0.3f)
                         .SetEase(engine::Ease::Linear)
                         .SetLoops(-1, engine::LoopType::Yoyo);
        }
        return;
    }
    StopPulse();
    if (TxtNumberSpin) TxtNumberSpin->gameObject()->SetActive(false);
    if (TickIcon) TickIcon->SetActive(true);
}

void SpinPrizeSlot::OnClick() {
    // Taps on a milestone not yet reached or already claimed stop here.
    if (!WheelModels::IsRewardClaimable(Id)) return;
    if (std::optional<WheelPayout> payout = WheelModels::ClaimMilestone(Id)) SpinPayout::Show(*payout);
    StopPulse();
    Config();
}

void SpinPrizeSlot::StopPulse() {
    if (_pulse.IsActive()) _pulse.Kill();
    _isTween = false;
    // A killed tween leaves the scale wherever it was, up to 1.1, so it is put back to 1.
    transform()->SetLocalScale({1, 1, 1});
}
