#include "ui/hud/UI_Hud.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(UI_Hud, [](auto& f) {
    f.Field("CostList", &UI_Hud::CostList);
    f.Field("UiList", &UI_Hud::UiList);
});

void UI_Hud::ShowUi(bool status) {
    for (auto& go : UiList)
        if (go) go->SetActive(status);
}

void UI_Hud::ShowCost(bool status) {
    for (auto& go : CostList)
        if (go) go->SetActive(status);
}
