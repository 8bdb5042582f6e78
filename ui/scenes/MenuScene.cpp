/*
 * Starts the menu music, switches the home widgets off and on for popups that cover them, and
 * redraws the map cards when a cost is claimed.
 */
#include "ui/scenes/MenuScene.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/SoundUtils.h"
#include "ui/home/MapSlot.h"
#include "ui/popups/PopupClaimCost.h"

REGISTER_COMPONENT(MenuScene, [](auto& f) {
    f.Field("PopupShowHideList", &MenuScene::PopupShowHideList);
    f.Field("MapSlots", &MenuScene::MapSlots);
});

void MenuScene::Start() {
    // Only a claim-cost popup of this scene; asking for one must not create an empty popup.
    if (PopupClaimCost::HasInstance()) {
        engine::Ref<MenuScene> self(this);
        // The popup keeps this listener, so it reaches the menu through a Ref and does nothing
        // once the menu is gone.
        PopupClaimCost::Instance()->ClaimCallback.AddListener([self] {
            if (MenuScene* menu = self.Get()) menu->RefreshMap();
        });
    }
    SoundUtils::MusicMenu();
}

// List entries whose object no longer exists are skipped.
void MenuScene::VisibleUiWhenPopupShow(bool status) {
    for (const engine::Ref<engine::GameObject>& go : PopupShowHideList)
        if (engine::GameObject* o = go.Get()) o->SetActive(status);
}

void MenuScene::RefreshMap() {
    for (const engine::Ref<MapSlot>& slot : MapSlots)
        if (MapSlot* s = slot.Get()) s->Init();
}
