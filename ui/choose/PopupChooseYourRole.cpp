/*
 * Opens and closes the role popup and hands over to the character wheel. The popup and the "who
 * are you" title take turns on screen: Show hides the title, and Hide brings it back before
 * starting the spin.
 */
#include "ui/choose/PopupChooseYourRole.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/PopupBase.h"
#include "ui/choose/UI_TitleWhoAreYou.h"
#include "ui/choose/WheelChooseCharacter.h"
#include "ui/hud/ButtonHook.h"

REGISTER_COMPONENT(PopupChooseYourRole, [](auto& f) { f.Field("PopupBase", &PopupChooseYourRole::PopupBase); });

void PopupChooseYourRole::Awake() {
    MonoBase::Awake();
    // Leaving without a purchase spins the wheel with the level's own character.
    if (engine::Transform* close = transform()->Find("PanelMain/ButtonClose")) HookClick(close->gameObject(), this, &PopupChooseYourRole::Hide);
}

bool PopupChooseYourRole::IsShow() const { return PopupBase && PopupBase->IsShow(); }

void PopupChooseYourRole::Show() {
    if (PopupBase) PopupBase->Show();
    UI_TitleWhoAreYou::Instance()->Hide();
}

// The close button and a paid role both leave through here, so the wheel starts in either case.
void PopupChooseYourRole::Hide() {
    if (PopupBase) PopupBase->Exit();
    UI_TitleWhoAreYou::Instance()->Show();
    WheelChooseCharacter::Instance()->StartSpin();
}
