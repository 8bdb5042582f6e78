#include "ui/choose/PopupChooseYourRole.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/choose/UI_TitleWhoAreYou.h"
#include "ui/choose/WheelChooseCharacter.h"
#include "ui/hud/ButtonHook.h"

REGISTER_COMPONENT(PopupChooseYourRole);

namespace {

// Waits for PopupBase: until it exists, showing the popup activates its "Fade" and "PanelMain"
// children (the objects PopupBase will animate) and closing deactivates them at once.
void SetShown(engine::Transform* popup, bool shown) {
    for (const char* part : {"Fade", "PanelMain"})
        if (engine::Transform* t = popup->Find(part)) t->gameObject()->SetActive(shown);
}

}  // namespace

void PopupChooseYourRole::Awake() {
    MonoBase::Awake();
    // Leaving without a purchase spins the wheel with the level's own character.
    if (engine::Transform* close = transform()->Find("PanelMain/ButtonClose")) HookClick(close->gameObject(), this, &PopupChooseYourRole::Hide);
}

bool PopupChooseYourRole::IsShow() const {
    engine::Transform* panel = transform()->Find("PanelMain");
    return panel && panel->gameObject()->ActiveSelf();
}

void PopupChooseYourRole::Show() {
    SetShown(transform(), true);
    UI_TitleWhoAreYou::Instance()->Hide();
}

void PopupChooseYourRole::Hide() {
    SetShown(transform(), false);
    UI_TitleWhoAreYou::Instance()->Show();
    WheelChooseCharacter::Instance()->StartSpin();
}
