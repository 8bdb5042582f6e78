/*
 * Compares the player's floor distance with Distance each frame and switches the targets to match.
 */
#include "game/world/ShownNearPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/KinematicWalker.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/player/P_Controller.h"

REGISTER_COMPONENT(ShownNearPlayer, [](auto& f) {
    f.Field("Distance", &ShownNearPlayer::Distance).Field("Targets", &ShownNearPlayer::Targets);
});

void ShownNearPlayer::LateUpdate() {
    // Stays false without a player controller, which hides the targets.
    bool near = false;
    if (P_Controller::HasInstance()) {
        P_Controller* player = P_Controller::Instance();
        // The controller's own transform stands in while no character is set.
        engine::Transform* body = player->Character ? player->Character->transform() : player->transform();
        engine::Vector3 d = body->Position() - transform()->Position();
        d.y = 0.f;
        near = engine::Vec::Magnitude(d) <= Distance;
    }
    // SetActive is called only when the state really changes, not every frame.
    for (const engine::Ref<engine::GameObject>& target : Targets)
        if (engine::GameObject* go = target.Get(); go && go->ActiveSelf() != near) go->SetActive(near);
}
