#pragma once
#include <string>

#include "data/SkinConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRef.h"
#include "framework/MonoBase.h"

class TabContent_Skin;

// One skin of the shop grid: its icon, a lock while not owned, a mark on the equipped one.
class SkinSlot : public MonoBase {
public:
    engine::Ref<engine::Image> Frame;
    engine::Ref<engine::Image> SkinIcon;
    engine::Ref<engine::GameObject> IconLock;
    engine::Ref<engine::GameObject> IconEquip;
    std::string Atlas = "Skin";
    engine::SpriteRef CurrentFrameSprite;
    engine::SpriteRef ClickFrameSprite;

    // The catalogue row shown; nullptr before Config.
    const ::SkinConfig* SkinConfig() const { return _hasConfig ? &_config : nullptr; }

    void Config(const ::SkinConfig& row, TabContent_Skin* tab);
    void Click();
    void UnClick();
    // The tap: the tab selects this slot.
    void OnClick();

    void Awake() override;

private:
    ::SkinConfig _config;
    bool _hasConfig = false;
    engine::Ref<TabContent_Skin> _tabSkin;
};
