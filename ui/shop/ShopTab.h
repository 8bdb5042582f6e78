#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/TabContent.h"

// What both shop tabs do: select a slot, then buy its item with the tab's currency, unlock it
// with videos or equip it. The concrete tab holds the slot list and the preview under its own
// names; instantiated for SkinGoods and BoxGoods.
template <class Goods>
class ShopTab : public TabContent {
public:
    using Slot = typename Goods::Slot;

    engine::Ref<engine::GameObject> BuyPanel;
    engine::Ref<engine::Text> TxtCost;
    engine::Ref<engine::Text> TxtWatchAds;
    engine::Ref<engine::GameObject> ButtonEquip;
    engine::Ref<engine::GameObject> ButtonEquipped;
    engine::Ref<engine::GameObject> ButtonBuy;
    engine::Ref<engine::GameObject> ButtonWatch;

    void ShowContent() override;
    void Show();
    void Init();
    void Click(Slot* slot);
    void UnClickAllSlots();
    void OnClickEquip();
    void OnClickBuy();
    void OnClickWatch();
    Slot* CurrentSlot() const { return _currentSlot.Get(); }

    void Awake() override;

protected:
    // One per catalogue row, in catalogue order.
    virtual const std::vector<engine::Ref<Slot>>& Slots() const = 0;
    virtual void Preview(int id) = 0;
    // The slot whose row has that id, or nullptr.
    Slot* FindSlot(int id) const;

private:
    using Models = typename Goods::Models;

    // A video towards item `id` was watched through.
    void OnWatchAdsSuccess(int id);
    void HideControls();

    engine::Ref<Slot> _currentSlot;
};
