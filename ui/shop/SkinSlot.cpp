#include "ui/shop/SkinSlot.h"

#include "data/SkinModels.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/hud/ButtonHook.h"
#include "ui/shop/ShopSlotLook.h"
#include "ui/shop/TabContent_Skin.h"

REGISTER_COMPONENT(SkinSlot, [](auto& f) {
    f.Field("Frame", &SkinSlot::Frame)
        .Field("SkinIcon", &SkinSlot::SkinIcon)
        .Field("IconLock", &SkinSlot::IconLock)
        .Field("IconEquip", &SkinSlot::IconEquip)
        .Field("Atlas", &SkinSlot::Atlas)
        .Field("CurrentFrameSprite", &SkinSlot::CurrentFrameSprite)
        .Field("ClickFrameSprite", &SkinSlot::ClickFrameSprite);
});

void SkinSlot::Awake() {
    MonoBase::Awake();
    HookClick(gameObject(), this, &SkinSlot::OnClick);
}

void SkinSlot::Config(const ::SkinConfig& row, TabContent_Skin* tab) {
    _config = row;
    _hasConfig = true;
    _tabSkin.Reset(tab);
    ShopSlotLook::Show(SkinIcon, Atlas, "s_" + std::to_string(row.Id), IconLock, IconEquip, SkinModels::IsBuy(row.Id),
                       SkinModels::GetData().EquipId == row.Id);
}

void SkinSlot::Click() { ShopSlotLook::SetFrame(Frame, ClickFrameSprite); }
void SkinSlot::UnClick() { ShopSlotLook::SetFrame(Frame, CurrentFrameSprite); }

void SkinSlot::OnClick() {
    TabContent_Skin* tab = _tabSkin.Get();
    if (!tab || !_hasConfig) return;  // not laid out yet
    tab->UnClickAllSlots();
    tab->Click(this);
    Click();
}
