/*
 * StartFind begins a loop that keeps _target on an uncollected item, while Update carries this
 * object along with the player and turns the arrow. The two meet only in _target, so after a
 * pickup the arrow holds its last direction until the next half-second search.
 */
#include "game/player/P_Navigate.h"

#include "game/player/P_Controller.h"
#include "game/match/Mission.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/world/ItemBase.h"

REGISTER_COMPONENT(P_Navigate, [](auto& f) {
    f.Field("Arrow", &P_Navigate::Arrow);
});

void P_Navigate::Update() {
    if (!_isActive) return;
    if (P_Controller::HasInstance()) trans->SetPosition(P_Controller::Instance()->transform()->Position());
    ItemBase* item = _target.Get();
    engine::Transform* arrow = Arrow.Get();
    if (item && !item->IsComplete() && arrow) arrow->LookAt(item->transform()->Position(), engine::Vec::Up);
}

void P_Navigate::StartFind() {
    _isActive = true;
    StopCoroutine("SearchRoutine");
    StartCoroutine("SearchRoutine", SearchRoutine());
}

void P_Navigate::Hide() {
    if (engine::Transform* arrow = Arrow.Get()) arrow->gameObject()->SetActive(false);
}

engine::Routine P_Navigate::SearchRoutine() {
    while (true) {
        co_await engine::WaitForSeconds{0.5f};
        ItemBase* item = _target.Get();
        // A target is kept until it is complete or gone, so the arrow does not swing between items
        // as the player walks.
        if (!item || item->IsComplete()) {
            if (ItemBase* next = Mission::Instance()->FindItemRandomByDistance()) _target.Reset(next);
        }
    }
}
