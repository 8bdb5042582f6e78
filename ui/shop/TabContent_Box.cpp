#include "ui/shop/TabContent_Box.h"

#include <string>

#include "data/BoxModels.h"
#include "data/GameModels.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Constants.h"
#include "services/AdsManager.h"
#include "services/AdsRewardID.h"
#include "ui/home/UI_Diamond.h"
#include "ui/home/UI_Gold.h"
#include "ui/hud/ButtonHook.h"
#include "ui/popups/PopupClaimCost.h"
#include "ui/shop/BoxSlot.h"
#include "ui/shop/ShopPopups.h"
#include "ui/shop/ShopSlotLook.h"

REGISTER_COMPONENT(TabContent_Box, [](auto& f) {
    f.Field("BuyPanel", &TabContent_Box::BuyPanel)
        .Field("TxtCost", &TabContent_Box::TxtCost)
        .Field("TxtWatchAds", &TabContent_Box::TxtWatchAds)
        .Field("ButtonEquip", &TabContent_Box::ButtonEquip)
        .Field("ButtonEquipped", &TabContent_Box::ButtonEquipped)
        .Field("BoxList", &TabContent_Box::BoxList)
        .Field("BoxShowList", &TabContent_Box::BoxShowList)
        .Field("ButtonBuy", &TabContent_Box::ButtonBuy)
        .Field("ButtonWatch", &TabContent_Box::ButtonWatch);
});

using Item = GameEnum::ItemType;

void TabContent_Box::Awake() {
    MonoBase::Awake();
    HookClick(ButtonEquip.Get(), this, &TabContent_Box::OnClickEquip);
    HookClick(ButtonBuy.Get(), this, &TabContent_Box::OnClickBuy);
    HookClick(ButtonWatch.Get(), this, &TabContent_Box::OnClickWatch);
    if (BoxList.size() != BoxModels::DataList().size())
        engine::Log::Error("TabContent_Box: ", BoxList.size(), " slots for ", BoxModels::DataList().size(), " boxes");
}

void TabContent_Box::ShowContent() { Show(); }

void TabContent_Box::Show() {
    ShopSlotLook::SetActive(BuyPanel, false);
    ShopSlotLook::SetActive(ButtonEquip, false);
    ShopSlotLook::SetActive(ButtonEquipped, false);
    _currentSlot.Reset();
    UnClickAllSlots();
    Init();
}

void TabContent_Box::Init() {
    ShowBoxById(BoxModels::GetData().EquipId);
    const auto& rows = BoxModels::DataList();
    for (size_t i = 0; i < BoxList.size(); ++i) {
        BoxSlot* slot = BoxList[i].Get();
        if (!slot) continue;
        if (i < rows.size())
            slot->Config(rows[i], this);
        else
            slot->gameObject()->SetActive(false);  // no box for it
    }
}

void TabContent_Box::Click(BoxSlot* slot) {
    if (!slot || !slot->BoxConfig()) return;
    _currentSlot.Reset(slot);
    ShopSlotLook::SetActive(BuyPanel, false);
    ShopSlotLook::SetActive(ButtonEquip, false);
    ShopSlotLook::SetActive(ButtonEquipped, false);
    const ::BoxConfig& row = *slot->BoxConfig();
    ShowBoxById(row.Id);
    if (BoxModels::IsBuy(row.Id)) {
        ShopSlotLook::SetActive(BoxModels::GetData().EquipId == row.Id ? ButtonEquipped : ButtonEquip, true);
        return;
    }
    ShopSlotLook::SetActive(BuyPanel, true);
    ShopSlotLook::SetText(TxtCost, std::to_string(row.Gold));
    const BoxOwner* owner = BoxModels::GetOwner(row.Id);
    ShopSlotLook::SetText(TxtWatchAds, ShopSlotLook::WatchProgress(owner ? owner->NumberWatchAds : 0, row.NumberWatchAds));
}

void TabContent_Box::UnClickAllSlots() {
    for (const auto& slot : BoxList)
        if (BoxSlot* s = slot.Get()) s->UnClick();
}

void TabContent_Box::OnClickEquip() {
    BoxSlot* slot = _currentSlot.Get();
    if (!slot || !BoxModels::IsBuy(slot->BoxConfig()->Id)) return;  // only owned boxes are carried
    BoxModels::Equip(slot->BoxConfig()->Id);
    Init();
    Click(slot);
}

void TabContent_Box::OnClickBuy() {
    BoxSlot* slot = _currentSlot.Get();
    if (!slot) return;
    const ::BoxConfig row = *slot->BoxConfig();
    if (BoxModels::IsBuy(row.Id)) return;  // never charge twice
    if (!GameModels::IsEnoughGold(row.Gold)) {
        ShopPopups::ShowClaimCost(Item::Gold);
        return;
    }
    BoxModels::Buy(row.Id);
    UI_Gold::Instance()->UpdateGold(-row.Gold);
    Init();
    Click(slot);
    ShopPopups::ShowReward(Item::Box, row.Id);
}

void TabContent_Box::OnClickWatch() {
    BoxSlot* slot = _currentSlot.Get();
    if (!slot || BoxModels::IsBuy(slot->BoxConfig()->Id)) return;
    // The box is fixed now: the video pays for the box it was asked for.
    int id = slot->BoxConfig()->Id;
    engine::Ref<TabContent_Box> self(this);
    AdsManager::Instance()->ShowRewardVideo(AdsRewardID::BuySkin, [self, id](int rewardId) {
        if (rewardId != AdsRewardID::BuySkin) return;
        if (TabContent_Box* tab = self.Get()) tab->OnWatchAdsSuccess(id);
    });
}

void TabContent_Box::OnWatchAdsSuccess(int id) {
    bool ownedBefore = BoxModels::IsBuy(id);
    BoxModels::WatchAds(id);
    Init();
    if (BoxSlot* slot = _currentSlot.Get()) Click(slot);
    UI_Diamond::Instance()->UpdateDiamond(Constants::DiamondBonusVideoAds);
    if (!ownedBefore && BoxModels::IsBuy(id)) ShopPopups::ShowReward(Item::Box, id);
}

BoxSlot* TabContent_Box::GetBoxSlot(int id) const {
    for (const auto& slot : BoxList)
        if (BoxSlot* s = slot.Get(); s && s->BoxConfig() && s->BoxConfig()->Id == id) return s;
    return nullptr;
}

void TabContent_Box::ShowBoxById(int id) {
    for (const auto& go : BoxShowList)
        if (engine::GameObject* o = go.Get()) o->SetActive(false);
    if (id >= 0 && id < static_cast<int>(BoxShowList.size())) ShopSlotLook::SetActive(BoxShowList[id], true);
}
