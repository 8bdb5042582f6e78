#include "ui/spin/UI_HomeButtonsA.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/choose/UI_ButtonTapToPlay.h"

REGISTER_COMPONENT(UI_HomeButtonsA, [](auto&) {});

void UI_HomeButtonsA::Start() {
    // Joins the objects the tap-to-play button hides on the tap that starts the match.
    if (UI_ButtonTapToPlay::HasInstance())
        UI_ButtonTapToPlay::Instance()->HideList.emplace_back(gameObject());
}
