/*
 * Switches the title panel on and writes the given name into it; an unset panel or text is skipped
 * without affecting the other.
 */
#include "ui/choose/UI_TitleChooseName.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(UI_TitleChooseName, [](auto& f) {
    f.Field("Panel", &UI_TitleChooseName::Panel);
    f.Field("TxtName", &UI_TitleChooseName::TxtName);
});

void UI_TitleChooseName::Show(const std::string& chooseName) {
    if (Panel) Panel->SetActive(true);
    if (TxtName) TxtName->SetText(chooseName);
}
