/*
 * Shows and hides the line that tells the player which character they got; the name fills the {}
 * of a translatable sentence, and unset references are skipped.
 */
#include "ui/choose/UI_YourName.h"

#include "engine/core/GameObject.h"
#include "engine/i18n/Translation.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(UI_YourName, [](auto& f) {
    f.Field("Panel", &UI_YourName::Panel);
    f.Field("TxtYourName", &UI_YourName::TxtYourName);
});

void UI_YourName::Show(const std::string& yourName) {
    if (Panel) Panel->SetActive(true);
    if (TxtYourName) TxtYourName->SetFormat(N_("你是{}"), {yourName});
}

void UI_YourName::Hide() {
    if (Panel) Panel->SetActive(false);
}
