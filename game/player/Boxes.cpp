/*
 * Shows one box of BoxList and hides the others, taking the equipped id for the player's own box
 * and a random index otherwise, after which Start() switches the whole object off.
 */
#include "game/player/Boxes.h"

#include "engine/core/Random.h"
#include "data/BoxModels.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(Boxes, [](auto& f) {
    f.Field("IsMine", &Boxes::IsMine);
    f.Field("BoxList", &Boxes::BoxList);
});

void Boxes::Start() {
    if (IsMine) {
        SetBox(BoxModels::GetData().EquipId);
    } else if (!BoxList.empty()) {
        SetBox(engine::Random::Range(0, static_cast<int>(BoxList.size())));
    }
    gameObject()->SetActive(false);
}

void Boxes::SetBox(int id) {
    // Hiding all first means a repeated call leaves no earlier box showing; empty entries are
    // skipped.
    for (auto& box : BoxList) {
        if (engine::GameObject* go = box.Get()) go->SetActive(false);
    }
    // A saved id beyond this list (a newer catalogue) shows no box rather than failing.
    if (id < 0 || id >= static_cast<int>(BoxList.size())) return;
    if (engine::GameObject* go = BoxList[id].Get()) go->SetActive(true);
}
