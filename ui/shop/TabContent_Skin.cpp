/*
 * Registers the skin tab's fields and dresses the preview figure; ShopTab supplies the rest of the
 * flow.
 */
#include "ui/shop/TabContent_Skin.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/player/P_Skin.h"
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

// Gets the equipped id when the slots are filled and the selected id on a click; without a figure
// the tab works on, unpreviewed.
void TabContent_Skin::Preview(int id) {
    if (P_Skin* figure = Skin.Get()) figure->SetSkin(id);
}
