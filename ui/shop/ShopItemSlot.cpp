/*
 * Shared behaviour of a shop cell: Config binds it to a row and a tab and draws its owned and
 * equipped state, and a tap selects it through that tab.
 */
#include "ui/shop/ShopItemSlot.h"

#include "data/BoxModels.h"
#include "data/SkinModels.h"
#include "ui/hud/ButtonHook.h"
#include "ui/shop/BoxSlot.h"
#include "ui/shop/ShopGoods.h"
#include "ui/shop/ShopSlotLook.h"
#include "ui/shop/ShopTab.h"
#include "ui/shop/SkinSlot.h"

template <class Goods>
void ShopItemSlot<Goods>::Awake() {
    MonoBase::Awake();
    HookClick(gameObject(), this, &ShopItemSlot::OnClick);
}

template <class Goods>
void ShopItemSlot<Goods>::Config(const Row& row, ShopTab<Goods>* tab) {
    _row = row;
    _hasRow = true;
    _tab.Reset(tab);
    ShowItem(row.Id, Goods::Models::IsBuy(row.Id), Goods::Models::GetData().EquipId == row.Id);
}

template <class Goods>
void ShopItemSlot<Goods>::Click() {
    ShopSlotLook::SetFrame(Frame, ClickFrameSprite);
}

template <class Goods>
void ShopItemSlot<Goods>::UnClick() {
    ShopSlotLook::SetFrame(Frame, CurrentFrameSprite);
}

template <class Goods>
void ShopItemSlot<Goods>::OnClick() {
    ShopTab<Goods>* tab = _tab.Get();
    if (!tab || !_hasRow) return;  // not laid out yet
    // The old selection is cleared first and this cell's frame set last; the other way round, the
    // clearing would take the new highlight with it.
    tab->UnClickAllSlots();
    tab->Click(static_cast<typename Goods::Slot*>(this));
    Click();
}

// The template bodies live in this .cpp, so each kind of goods needs its instantiation here, or
// its slots fail to link.
template class ShopItemSlot<SkinGoods>;
template class ShopItemSlot<BoxGoods>;
