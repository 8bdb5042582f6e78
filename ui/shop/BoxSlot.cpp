#include "ui/shop/BoxSlot.h"

#include "data/BoxModels.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/hud/ButtonHook.h"
#include "ui/shop/ShopSlotLook.h"
#include "ui/shop/TabContent_Box.h"

REGISTER_COMPONENT(BoxSlot, [](auto& f) {
    f.Field("Frame", &BoxSlot::Frame)
        .Field("BoxIcon", &BoxSlot::BoxIcon)
        .Field("IconLock", &BoxSlot::IconLock)
        .Field("IconEquip", &BoxSlot::IconEquip)
        .Field("Atlas", &BoxSlot::Atlas)
        .Field("CurrentFrameSprite", &BoxSlot::CurrentFrameSprite)
        .Field("ClickFrameSprite", &BoxSlot::ClickFrameSprite);
});

void BoxSlot::Awake() {
    MonoBase::Awake();
    HookClick(gameObject(), this, &BoxSlot::OnClick);
}

void BoxSlot::Config(const ::BoxConfig& row, TabContent_Box* tab) {
    _config = row;
    _hasConfig = true;
    _tabBox.Reset(tab);
    ShopSlotLook::Show(BoxIcon, Atlas, "box_" + std::to_string(row.Id), IconLock, IconEquip, BoxModels::IsBuy(row.Id),
                       BoxModels::GetData().EquipId == row.Id);
}

void BoxSlot::Click() { ShopSlotLook::SetFrame(Frame, ClickFrameSprite); }
void BoxSlot::UnClick() { ShopSlotLook::SetFrame(Frame, CurrentFrameSprite); }

void BoxSlot::OnClick() {
    TabContent_Box* tab = _tabBox.Get();
    if (!tab || !_hasConfig) return;  // not laid out yet
    tab->UnClickAllSlots();
    tab->Click(this);
    Click();
}
