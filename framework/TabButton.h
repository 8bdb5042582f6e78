#pragma once
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRef.h"
#include "framework/TabContent.h"

class TabManager;

// One tab of a tab bar: a tap selects it and opens its content panel.
class TabButton : public engine::MonoBehaviour, public engine::IPointerHandler {
public:
    engine::Ref<engine::Image> TabImage;
    engine::SpriteRef TabActiveSprite;
    engine::SpriteRef TabDeActiveSprite;
    engine::Ref<::TabContent> TabContent;

    // Hides every panel of the bar, then opens this tab's panel and highlights this tab.
    void Set();
    void DeActiveTab();

    void Awake() override;
    void OnPointerClick(const engine::PointerEventData& event) override;

private:
    void ShowSprite(const engine::SpriteRef& sprite);

    engine::Ref<TabManager> _tabManager;
};
