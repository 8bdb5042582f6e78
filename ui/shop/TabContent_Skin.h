#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "ui/shop/ShopGoods.h"
#include "ui/shop/ShopTab.h"

class P_Skin;

// The skin tab of the shop: skins cost diamonds or two videos; the preview figure wears the
// selected one.
class TabContent_Skin : public ShopTab<SkinGoods> {
public:
    std::vector<engine::Ref<SkinSlot>> Skins;  // one per catalogue row, in catalogue order
    engine::Ref<P_Skin> Skin;                  // the preview figure

    SkinSlot* GetSkinSlot(int id) const { return FindSlot(id); }

protected:
    const std::vector<engine::Ref<SkinSlot>>& Slots() const override { return Skins; }
    void Preview(int id) override;
};
