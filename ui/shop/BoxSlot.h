/*
 * Ties the shared shop slot to BoxGoods and adds the box's picture.
 */
#pragma once
#include "data/BoxConfig.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "ui/shop/ShopGoods.h"
#include "ui/shop/ShopItemSlot.h"

// One box of the shop grid.
class BoxSlot : public ShopItemSlot<BoxGoods> {
public:
    engine::Ref<engine::Image> BoxIcon;

    // The leading :: is needed because this method's name hides the BoxConfig type inside the
    // class.
    const ::BoxConfig* BoxConfig() const { return ShownRow(); }

protected:
    void ShowItem(int id, bool owned, bool equipped) override;
};
