#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRef.h"
#include "framework/MonoBase.h"

template <class Goods>
class ShopTab;

// One item of a shop grid: its icon, a lock while not owned, a mark on the equipped one.
// Instantiated for SkinGoods and BoxGoods.
template <class Goods>
class ShopItemSlot : public MonoBase {
public:
    using Row = typename Goods::Row;

    engine::Ref<engine::Image> Frame;
    engine::Ref<engine::GameObject> IconLock;
    engine::Ref<engine::GameObject> IconEquip;
    std::string Atlas = Goods::Atlas;
    engine::SpriteRef CurrentFrameSprite;
    engine::SpriteRef ClickFrameSprite;

    // The catalogue row shown; nullptr before Config.
    const Row* ShownRow() const { return _hasRow ? &_row : nullptr; }

    void Config(const Row& row, ShopTab<Goods>* tab);
    void Click();
    void UnClick();
    // The tap: the tab selects this slot.
    void OnClick();

    void Awake() override;

protected:
    // The icon of item `id`, then the lock or the equip mark; each slot knows its sprite family.
    virtual void ShowItem(int id, bool owned, bool equipped) = 0;

private:
    Row _row;
    bool _hasRow = false;
    engine::Ref<ShopTab<Goods>> _tab;
};
