#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/TabContent.h"

class P_Skin;
class SkinSlot;

// The skin tab of the shop: skins cost diamonds or two videos; the preview figure wears the
// selected one.
class TabContent_Skin : public TabContent {
public:
    engine::Ref<engine::GameObject> BuyPanel;
    engine::Ref<engine::Text> TxtCost;
    engine::Ref<engine::Text> TxtWatchAds;
    engine::Ref<engine::GameObject> ButtonEquip;
    engine::Ref<engine::GameObject> ButtonEquipped;
    std::vector<engine::Ref<SkinSlot>> Skins;  // one per catalogue row, in catalogue order
    engine::Ref<P_Skin> Skin;                  // the preview figure
    engine::Ref<engine::GameObject> ButtonBuy;
    engine::Ref<engine::GameObject> ButtonWatch;

    void ShowContent() override;
    void Show();
    void Init();
    void Click(SkinSlot* slot);
    void UnClickAllSlots();
    void OnClickEquip();
    void OnClickBuy();
    void OnClickWatch();
    SkinSlot* GetSkinSlot(int id) const;
    SkinSlot* CurrentSlot() const { return _currentSlot.Get(); }

    void Awake() override;

private:
    // A video towards skin `id` was watched through.
    void OnWatchAdsSuccess(int id);
    void Preview(int id);

    engine::Ref<SkinSlot> _currentSlot;
};
