/*
 * Shows a notice with a player's name and takes it away after two seconds.
 */
#include "ui/hud/UI_WasFound.h"

#include "engine/core/GameObject.h"
#include "engine/i18n/Translation.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(UI_WasFound, [](auto& f) {
    f.Field("Panel", &UI_WasFound::Panel);
    f.Field("TxtPlayerName", &UI_WasFound::TxtPlayerName);
});

void UI_WasFound::Show(const std::string& playerName) {
    if (Panel) Panel->SetActive(true);
    if (TxtPlayerName) TxtPlayerName->SetFormat(N_("<color=yellow>{}</color> 被发现"), {playerName});
    // A second catch within the two seconds cancels the earlier timer, so the new name gets its
    // full time.
    StopCoroutine("HideRoutine");
    StartCoroutine("HideRoutine", HideRoutine());
}

engine::Routine UI_WasFound::HideRoutine() {
    co_await engine::WaitForSeconds{2.f};
    if (Panel) Panel->SetActive(false);
}
