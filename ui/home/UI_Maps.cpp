/*
 * Opens and closes the map popup and tells the menu scene each time, so that it can switch its own
 * interface. At start the slots join the menu scene's card list.
 */
#include "ui/home/UI_Maps.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "ui/home/ChildLookup.h"
#include "ui/scenes/MenuScene.h"

REGISTER_COMPONENT(UI_Maps, [](auto& f) {
    f.Field("PopupBase", &UI_Maps::PopupBase).Field("MapSlots", &UI_Maps::MapSlots);
});

void UI_Maps::Awake() {
    MonoBase::Awake();
    HookChildClick(gameObject(), "ButtonClose", this, &UI_Maps::Hide);
}

void UI_Maps::Start() {
    // Without a menu scene there is no list to join.
    if (!MenuScene::HasInstance()) return;
    auto& cards = MenuScene::Instance()->MapSlots;
    for (const auto& slot : MapSlots) {
        MapSlot* s = slot.Get();
        if (!s) continue;
        // A slot already listed is skipped, so the list does not gain it twice.
        bool known = std::any_of(cards.begin(), cards.end(), [s](const engine::Ref<MapSlot>& c) { return c.Get() == s; });
        if (!known) cards.emplace_back(s);
    }
}

void UI_Maps::Show() {
    if (PopupBase) PopupBase->Show();
    MenuScene::Instance()->VisibleUiWhenPopupShow(false);
    // Init runs at each opening, not just the first.
    for (const auto& slot : MapSlots)
        if (MapSlot* s = slot.Get()) s->Init();
}

void UI_Maps::Hide() {
    MenuScene::Instance()->VisibleUiWhenPopupShow(true);
    if (PopupBase) PopupBase->Hide();
}
