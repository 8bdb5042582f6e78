/*
 * Draws a box cell through ShopSlotLook, when the shared slot's Config calls ShowItem with the
 * box's id and state.
 */
#include "ui/shop/BoxSlot.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "ui/shop/ShopSlotLook.h"

REGISTER_COMPONENT(BoxSlot, [](auto& f) {
    f.Field("Frame", &BoxSlot::Frame)
        .Field("BoxIcon", &BoxSlot::BoxIcon)
        .Field("IconLock", &BoxSlot::IconLock)
        .Field("IconEquip", &BoxSlot::IconEquip)
        .Field("Atlas", &BoxSlot::Atlas)
        .Field("CurrentFrameSprite", &BoxSlot::CurrentFrameSprite)
        .Field("ClickFrameSprite", &BoxSlot::ClickFrameSprite);
});

void BoxSlot::ShowItem(int id, bool owned, bool equipped) {
    // The id makes the sprite's name, so box 4 needs a sprite "box_4" in the atlas.
    ShopSlotLook::Show(BoxIcon, Atlas, "box_" + std::to_string(id), IconLock, IconEquip, owned, equipped);
}
