#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/TabContent.h"

class BoxSlot;

// The box tab of the shop: boxes cost gold or two videos; the preview shows the selected one.
class TabContent_Box : public TabContent {
public:
    engine::Ref<engine::GameObject> BuyPanel;
    engine::Ref<engine::Text> TxtCost;
    engine::Ref<engine::Text> TxtWatchAds;
    engine::Ref<engine::GameObject> ButtonEquip;
    engine::Ref<engine::GameObject> ButtonEquipped;
    std::vector<engine::Ref<BoxSlot>> BoxList;  // one per catalogue row, in catalogue order
    std::vector<engine::Ref<engine::GameObject>> BoxShowList;  // preview objects, index = box id
    engine::Ref<engine::GameObject> ButtonBuy;
    engine::Ref<engine::GameObject> ButtonWatch;

    void ShowContent() override;
    void Show();
    void Init();
    void Click(BoxSlot* slot);
    void UnClickAllSlots();
    void OnClickEquip();
    void OnClickBuy();
    void OnClickWatch();
    BoxSlot* GetBoxSlot(int id) const;
    BoxSlot* CurrentSlot() const { return _currentSlot.Get(); }

    // Shows only the preview object of box `id`.
    void ShowBoxById(int id);

    void Awake() override;

private:
    // A video towards box `id` was watched through.
    void OnWatchAdsSuccess(int id);

    engine::Ref<BoxSlot> _currentSlot;
};
