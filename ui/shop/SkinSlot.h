/*
 * Binds the generic shop slot to skins, adding the icon that ShowItem draws on.
 */
#pragma once
#include "data/SkinConfig.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "ui/shop/ShopGoods.h"
#include "ui/shop/ShopItemSlot.h"

// One skin of the shop grid.
class SkinSlot : public ShopItemSlot<SkinGoods> {
public:
    engine::Ref<engine::Image> SkinIcon;

    // The method hides the type of the same name, hence the leading "::".
    const ::SkinConfig* SkinConfig() const { return ShownRow(); }

protected:
    void ShowItem(int id, bool owned, bool equipped) override;
};
