/*
 * Registers the skin slot's fields and draws its item by handing its own icon and the shared lock
 * and equip marks to ShopSlotLook.
 */
#include "ui/shop/SkinSlot.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "ui/shop/ShopSlotLook.h"

REGISTER_COMPONENT(SkinSlot, [](auto& f) {
    f.Field("Frame", &SkinSlot::Frame)
        .Field("SkinIcon", &SkinSlot::SkinIcon)
        .Field("IconLock", &SkinSlot::IconLock)
        .Field("IconEquip", &SkinSlot::IconEquip)
        .Field("Atlas", &SkinSlot::Atlas)
        .Field("CurrentFrameSprite", &SkinSlot::CurrentFrameSprite)
        .Field("ClickFrameSprite", &SkinSlot::ClickFrameSprite);
});

// The sprite name is built from the id: skin 3 uses "s_3" in Atlas.
void SkinSlot::ShowItem(int id, bool owned, bool equipped) {
    ShopSlotLook::Show(SkinIcon, Atlas, "s_" + std::to_string(id), IconLock, IconEquip, owned, equipped);
}
