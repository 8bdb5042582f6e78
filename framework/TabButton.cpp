/*
 * Turns a tap into a tab change: the button asks its TabManager to clear the whole bar, then opens
 * its own panel and shows its active sprite.
 */
#include "framework/TabButton.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/TabManager.h"

REGISTER_COMPONENT(TabButton, [](auto& f) {
    f.Field("TabImage", &TabButton::TabImage)
        .Field("TabActiveSprite", &TabButton::TabActiveSprite)
        .Field("TabDeActiveSprite", &TabButton::TabDeActiveSprite)
        .Field("TabContent", &TabButton::TabContent);
});

void TabButton::Awake() { _tabManager.Reset(GetComponentInParent<TabManager>()); }

void TabButton::Set() {
    // A tab that was inactive when the bar started has not looked for its manager yet.
    if (!_tabManager) _tabManager.Reset(GetComponentInParent<TabManager>());
    // Must come first, since it also closes this tab's panel and resets its sprite; run last, it
    // would undo the selection.
    if (TabManager* manager = _tabManager.Get()) manager->HideContent();
    if (::TabContent* content = TabContent.Get()) content->gameObject()->SetActive(true);
    ShowSprite(TabActiveSprite);
}

void TabButton::DeActiveTab() { ShowSprite(TabDeActiveSprite); }

void TabButton::OnPointerClick(const engine::PointerEventData&) { Set(); }

void TabButton::ShowSprite(const engine::SpriteRef& sprite) {
    if (engine::Image* image = TabImage.Get()) image->SetSprite(sprite);
}
