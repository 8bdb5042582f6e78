#include "ui/shop/TabContent_Skin.h"

#include <string>

#include "data/GameModels.h"
#include "data/SkinModels.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Constants.h"
#include "game/player/P_Skin.h"
#include "services/AdsManager.h"
#include "services/AdsRewardID.h"
#include "ui/home/UI_Diamond.h"
#include "ui/hud/ButtonHook.h"
#include "ui/popups/PopupClaimCost.h"
#include "ui/shop/ShopPopups.h"
#include "ui/shop/ShopSlotLook.h"
#include "ui/shop/SkinSlot.h"

REGISTER_COMPONENT(TabContent_Skin, [](auto& f) {
    f.Field("BuyPanel", &TabContent_Skin::BuyPanel)
        .Field("TxtCost", &TabContent_Skin::TxtCost)
        .Field("TxtWatchAds", &TabContent_Skin::TxtWatchAds)
        .Field("ButtonEquip", &TabContent_Skin::ButtonEquip)
        .Field("ButtonEquipped", &TabContent_Skin::ButtonEquipped)
        .Field("Skins", &TabContent_Skin::Skins)
        .Field("Skin", &TabContent_Skin::Skin)
        .Field("ButtonBuy", &TabContent_Skin::ButtonBuy)
        .Field("ButtonWatch", &TabContent_Skin::ButtonWatch);
});

using Item = GameEnum::ItemType;

void TabContent_Skin::Awake() {
    MonoBase::Awake();
    HookClick(ButtonEquip.Get(), this, &TabContent_Skin::OnClickEquip);
    HookClick(ButtonBuy.Get(), this, &TabContent_Skin::OnClickBuy);
    HookClick(ButtonWatch.Get(), this, &TabContent_Skin::OnClickWatch);
    if (Skins.size() != SkinModels::DataList().size())
        engine::Log::Error("TabContent_Skin: ", Skins.size(), " slots for ", SkinModels::DataList().size(), " skins");
}

void TabContent_Skin::ShowContent() { Show(); }

void TabContent_Skin::Show() {
    ShopSlotLook::SetActive(BuyPanel, false);
    ShopSlotLook::SetActive(ButtonEquip, false);
    ShopSlotLook::SetActive(ButtonEquipped, false);
    _currentSlot.Reset();
    UnClickAllSlots();
    Init();
}

void TabContent_Skin::Init() {
    Preview(SkinModels::GetData().EquipId);
    const auto& rows = SkinModels::DataList();
    for (size_t i = 0; i < Skins.size(); ++i) {
        SkinSlot* slot = Skins[i].Get();
        if (!slot) continue;
        if (i < rows.size())
            slot->Config(rows[i], this);
        else
            slot->gameObject()->SetActive(false);  // no skin for it
    }
}

void TabContent_Skin::Click(SkinSlot* slot) {
    if (!slot || !slot->SkinConfig()) return;
    _currentSlot.Reset(slot);
    ShopSlotLook::SetActive(BuyPanel, false);
    ShopSlotLook::SetActive(ButtonEquip, false);
    ShopSlotLook::SetActive(ButtonEquipped, false);
    const ::SkinConfig& row = *slot->SkinConfig();
    Preview(row.Id);
    if (SkinModels::IsBuy(row.Id)) {
        ShopSlotLook::SetActive(SkinModels::GetData().EquipId == row.Id ? ButtonEquipped : ButtonEquip, true);
        return;
    }
    ShopSlotLook::SetActive(BuyPanel, true);
    ShopSlotLook::SetText(TxtCost, std::to_string(row.Diamond));
    const SkinOwner* owner = SkinModels::GetOwner(row.Id);
    ShopSlotLook::SetText(TxtWatchAds, ShopSlotLook::WatchProgress(owner ? owner->NumberWatchAds : 0, row.NumberWatchAds));
}

void TabContent_Skin::UnClickAllSlots() {
    for (const auto& slot : Skins)
        if (SkinSlot* s = slot.Get()) s->UnClick();
}

void TabContent_Skin::OnClickEquip() {
    SkinSlot* slot = _currentSlot.Get();
    if (!slot || !SkinModels::IsBuy(slot->SkinConfig()->Id)) return;  // only owned skins are worn
    SkinModels::Equip(slot->SkinConfig()->Id);
    Init();
    Click(slot);
}

void TabContent_Skin::OnClickBuy() {
    SkinSlot* slot = _currentSlot.Get();
    if (!slot) return;
    const ::SkinConfig row = *slot->SkinConfig();
    if (SkinModels::IsBuy(row.Id)) return;  // never charge twice
    if (!GameModels::IsEnoughDiamond(row.Diamond)) {
        ShopPopups::ShowClaimCost(Item::Diamond);
        return;
    }
    SkinModels::Buy(row.Id);
    UI_Diamond::Instance()->UpdateDiamond(-row.Diamond);
    Init();
    Click(slot);
    ShopPopups::ShowReward(Item::Skin, row.Id);
}

void TabContent_Skin::OnClickWatch() {
    SkinSlot* slot = _currentSlot.Get();
    if (!slot || SkinModels::IsBuy(slot->SkinConfig()->Id)) return;
    // The skin is fixed now: the video pays for the skin it was asked for.
    int id = slot->SkinConfig()->Id;
    engine::Ref<TabContent_Skin> self(this);
    AdsManager::Instance()->ShowRewardVideo(AdsRewardID::BuySkin, [self, id](int rewardId) {
        if (rewardId != AdsRewardID::BuySkin) return;
        if (TabContent_Skin* tab = self.Get()) tab->OnWatchAdsSuccess(id);
    });
}

void TabContent_Skin::OnWatchAdsSuccess(int id) {
    bool ownedBefore = SkinModels::IsBuy(id);
    SkinModels::WatchAds(id);
    Init();
    if (SkinSlot* slot = _currentSlot.Get()) Click(slot);
    UI_Diamond::Instance()->UpdateDiamond(Constants::DiamondBonusVideoAds);
    if (!ownedBefore && SkinModels::IsBuy(id)) ShopPopups::ShowReward(Item::Skin, id);
}

SkinSlot* TabContent_Skin::GetSkinSlot(int id) const {
    for (const auto& slot : Skins)
        if (SkinSlot* s = slot.Get(); s && s->SkinConfig() && s->SkinConfig()->Id == id) return s;
    return nullptr;
}

void TabContent_Skin::Preview(int id) {
    if (P_Skin* figure = Skin.Get()) figure->SetSkin(id);
}
