/*
 * Clears all panels and tab sprites, then lets the chosen TabButton open its own panel; a tapped
 * button calls back into HideContent the same way.
 */
#include "framework/TabManager.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(TabManager, [](auto& f) {
    f.Field("ContentList", &TabManager::ContentList).Field("TabButtonList", &TabManager::TabButtonList);
});

void TabManager::Start() { ActiveTab(0); }

void TabManager::HideContent() {
    for (const auto& content : ContentList)
        if (engine::GameObject* go = content.Get()) go->SetActive(false);
    for (const auto& tab : TabButtonList)
        if (TabButton* button = tab.Get()) button->DeActiveTab();
}

void TabManager::ActiveTab(int index) {
    if (index < 0 || index >= static_cast<int>(TabButtonList.size()) || !TabButtonList[index]) {
        engine::Log::Error("TabManager on \"", gameObject()->Name(), "\": no tab at index ", index, " (",
                           TabButtonList.size(), " tabs)");
        return;
    }
    // Set clears the bar too, but only through a manager found among its parents; this call does
    // not depend on that.
    HideContent();
    TabButtonList[index]->Set();
}
