#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/shop/ShopGoods.h"
#include "ui/shop/ShopTab.h"

// The box tab of the shop: boxes cost gold or two videos; the preview shows the selected one.
class TabContent_Box : public ShopTab<BoxGoods> {
public:
    std::vector<engine::Ref<BoxSlot>> BoxList;                 // one per catalogue row, in catalogue order
    std::vector<engine::Ref<engine::GameObject>> BoxShowList;  // preview objects, index = box id

    BoxSlot* GetBoxSlot(int id) const { return FindSlot(id); }
    // Shows only the preview object of box `id`.
    void ShowBoxById(int id);

protected:
    const std::vector<engine::Ref<BoxSlot>>& Slots() const override { return BoxList; }
    void Preview(int id) override { ShowBoxById(id); }
};
