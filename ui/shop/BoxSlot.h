#pragma once
#include <string>

#include "data/BoxConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRef.h"
#include "framework/MonoBase.h"

class TabContent_Box;

// One box of the shop grid: its icon, a lock while not owned, a mark on the equipped one.
class BoxSlot : public MonoBase {
public:
    engine::Ref<engine::Image> Frame;
    engine::Ref<engine::Image> BoxIcon;
    engine::Ref<engine::GameObject> IconLock;
    engine::Ref<engine::GameObject> IconEquip;
    std::string Atlas = "Box";
    engine::SpriteRef CurrentFrameSprite;
    engine::SpriteRef ClickFrameSprite;

    // The catalogue row shown; nullptr before Config.
    const ::BoxConfig* BoxConfig() const { return _hasConfig ? &_config : nullptr; }

    void Config(const ::BoxConfig& row, TabContent_Box* tab);
    void Click();
    void UnClick();
    // The tap: the tab selects this slot.
    void OnClick();

    void Awake() override;

private:
    ::BoxConfig _config;
    bool _hasConfig = false;
    engine::Ref<TabContent_Box> _tabBox;
};
