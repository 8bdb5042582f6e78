/*
 * Toggles the title's Panel rather than this object itself; IsShown reads the panel's own switch
 * and is false when no panel is set.
 */
#include "ui/choose/UI_TitleWhoAreYou.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(UI_TitleWhoAreYou, [](auto& f) {
    f.Field("Panel", &UI_TitleWhoAreYou::Panel);
});

void UI_TitleWhoAreYou::Show() {
    if (Panel) Panel->SetActive(true);
}

void UI_TitleWhoAreYou::Hide() {
    if (Panel) Panel->SetActive(false);
}

bool UI_TitleWhoAreYou::IsShown() const {
    return Panel && Panel->ActiveSelf();
}
