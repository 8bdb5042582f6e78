/*
 * Registers the box tab's fields and switches its preview objects; the selection and purchase flow
 * comes from ShopTab, which calls in through Preview.
 */
#include "ui/shop/TabContent_Box.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/shop/BoxSlot.h"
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

// All objects go off before one goes on, so an id outside the list leaves the preview empty: with
// 4 entries, id 4 shows nothing.
void TabContent_Box::ShowBoxById(int id) {
    for (const auto& go : BoxShowList)
        if (engine::GameObject* o = go.Get()) o->SetActive(false);
    if (id >= 0 && id < static_cast<int>(BoxShowList.size())) ShopSlotLook::SetActive(BoxShowList[id], true);
}
