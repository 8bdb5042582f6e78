/*
 * Runs the select, buy, watch and equip flow of a shop tab for any Goods type. Showing the tab
 * clears the selection and fills the slots from the catalogue; Click then stores the chosen slot
 * in _currentSlot and shows the controls that fit its ownership. The button handlers act on that
 * slot, change the Models, and redraw with Init followed by Click. That order matters, because
 * Init puts the preview back on the equipped item and Click returns it to the selected one.
 */
#include "ui/shop/ShopTab.h"

#include <string>

#include "data/BoxModels.h"
#include "data/GameModels.h"
#include "data/SkinModels.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Constants.h"
#include "services/AdsRewardID.h"
#include "ui/home/UI_Diamond.h"
#include "ui/home/UI_Gold.h"
#include "ui/hud/ButtonHook.h"
#include "ui/popups/RewardVideo.h"
#include "ui/shop/BoxSlot.h"
#include "ui/shop/ShopGoods.h"
#include "ui/shop/ShopPopups.h"
#include "ui/shop/ShopSlotLook.h"
#include "ui/shop/SkinSlot.h"

namespace {

using Item = GameEnum::ItemType;

// Whatever is not Gold counts as diamonds, here and in Spend, so the balance checked is the
// balance charged.
bool CanAfford(Item currency, int price) {
    return currency == Item::Gold ? GameModels::IsEnoughGold(price) : GameModels::IsEnoughDiamond(price);
}

// Through the counters, the one way screens spend currency.
void Spend(Item currency, int price) {
    if (currency == Item::Gold)
        UI_Gold::Instance()->UpdateGold(-price);
    else
        UI_Diamond::Instance()->UpdateDiamond(-price);
}

}  // namespace

template <class Goods>
void ShopTab<Goods>::Awake() {
    MonoBase::Awake();
    HookClick(ButtonEquip.Get(), this, &ShopTab::OnClickEquip);
    HookClick(ButtonBuy.Get(), this, &ShopTab::OnClickBuy);
    HookClick(ButtonWatch.Get(), this, &ShopTab::OnClickWatch);
    // A mismatch is only reported: Init hides surplus slots, and surplus rows get no slot. With 10
    // slots for 8 rows, slots 8 and 9 are hidden.
    const size_t rows = Models::DataList().size();
    if (Slots().size() != rows)
        engine::Log::Error(engine::ComponentRegistry::NameOf(*this), ": ", Slots().size(), " slots for ", rows,
                           " catalogue rows");
}

template <class Goods>
void ShopTab<Goods>::ShowContent() {
    Show();
}

template <class Goods>
void ShopTab<Goods>::Show() {
    HideControls();
    // The selection is dropped before the slots are filled, so the buttons do nothing until a slot
    // is clicked again.
    _currentSlot.Reset();
    UnClickAllSlots();
    Init();
}

template <class Goods>
void ShopTab<Goods>::Init() {
    Preview(Models::GetData().EquipId);
    const auto& rows = Models::DataList();
    const auto& slots = Slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot* slot = slots[i].Get();
        if (!slot) continue;
        if (i < rows.size())
            slot->Config(rows[i], this);
        else
            slot->gameObject()->SetActive(false);  // no item for it
    }
}

template <class Goods>
void ShopTab<Goods>::Click(Slot* slot) {
    // A slot without a row is never selected; the button handlers rely on this when they
    // dereference ShownRow() unchecked.
    if (!slot || !slot->ShownRow()) return;
    _currentSlot.Reset(slot);
    HideControls();
    const auto& row = *slot->ShownRow();
    Preview(row.Id);
    if (Models::IsBuy(row.Id)) {
        ShopSlotLook::SetActive(Models::GetData().EquipId == row.Id ? ButtonEquipped : ButtonEquip, true);
        return;
    }
    ShopSlotLook::SetActive(BuyPanel, true);
    ShopSlotLook::SetText(TxtCost, std::to_string(Goods::Price(row)));
    // An item without an owner record has had no video watched, so with 2 needed the text reads
    // "0/2".
    const auto* owner = Models::GetOwner(row.Id);
    ShopSlotLook::SetText(TxtWatchAds, ShopSlotLook::WatchProgress(owner ? owner->NumberWatchAds : 0, row.NumberWatchAds));
}

template <class Goods>
void ShopTab<Goods>::UnClickAllSlots() {
    for (const auto& slot : Slots())
        if (Slot* s = slot.Get()) s->UnClick();
}

template <class Goods>
void ShopTab<Goods>::OnClickEquip() {
    Slot* slot = _currentSlot.Get();
    if (!slot || !Models::IsBuy(slot->ShownRow()->Id)) return;  // only owned items are equipped
    Models::Equip(slot->ShownRow()->Id);
    // Init redraws every slot because the mark has to leave the old item too; Click then swaps
    // ButtonEquip for ButtonEquipped.
    Init();
    Click(slot);
}

template <class Goods>
void ShopTab<Goods>::OnClickBuy() {
    Slot* slot = _currentSlot.Get();
    if (!slot) return;
    const typename Goods::Row row = *slot->ShownRow();  // a copy: Init below lays the slots out again
    if (Models::IsBuy(row.Id)) return;                  // never charge twice
    const int price = Goods::Price(row);
    // Too little currency ends here with the claim-cost popup, before ownership or balance is
    // touched.
    if (!CanAfford(Goods::Currency, price)) {
        ShopPopups::ShowClaimCost(Goods::Currency);
        return;
    }
    Models::Buy(row.Id);
    Spend(Goods::Currency, price);
    Init();
    Click(slot);
    ShopPopups::ShowReward(Goods::Reward, row.Id);
}

template <class Goods>
void ShopTab<Goods>::OnClickWatch() {
    Slot* slot = _currentSlot.Get();
    if (!slot || Models::IsBuy(slot->ShownRow()->Id)) return;
    // The item is fixed now: the video pays for the item it was asked for. Both tabs ask with
    // the same reward id.
    const int id = slot->ShownRow()->Id;
    ShowRewardVideoFor(this, AdsRewardID::BuySkin, [id](ShopTab& tab) { tab.OnWatchAdsSuccess(id); });
}

template <class Goods>
void ShopTab<Goods>::OnWatchAdsSuccess(int id) {
    // Ownership before and after the video is compared so that the reward popup opens only for the
    // video that completes the item; earlier ones just advance the count.
    const bool ownedBefore = Models::IsBuy(id);
    Models::WatchAds(id);
    Init();
    // The selected slot may by now show another item than id, or be none at all; whichever is
    // selected gets its controls and preview back.
    if (Slot* slot = _currentSlot.Get()) Click(slot);
    UI_Diamond::Instance()->UpdateDiamond(Constants::DiamondBonusVideoAds);
    if (!ownedBefore && Models::IsBuy(id)) ShopPopups::ShowReward(Goods::Reward, id);
}

template <class Goods>
typename ShopTab<Goods>::Slot* ShopTab<Goods>::FindSlot(int id) const {
    // Slots that are gone or have no row yet are passed over, and the first match wins.
    for (const auto& slot : Slots())
        if (Slot* s = slot.Get(); s && s->ShownRow() && s->ShownRow()->Id == id) return s;
    return nullptr;
}

template <class Goods>
void ShopTab<Goods>::HideControls() {
    ShopSlotLook::SetActive(BuyPanel, false);
    ShopSlotLook::SetActive(ButtonEquip, false);
    ShopSlotLook::SetActive(ButtonEquipped, false);
}

// The member bodies live in this source file, so a further Goods type needs its own line here to
// link.
template class ShopTab<SkinGoods>;
template class ShopTab<BoxGoods>;
