/*
 * Once ActiveMagnet has set the flag, each Update looks for colliders in a sphere around this
 * object and marks the items they belong to; the pull itself is left to MagnetComponent.
 */
#include "game/player/P_Magnet.h"

#include "game/world/MagnetComponent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Collider.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(P_Magnet, [](auto& f) {
    f.Field("Radius", &P_Magnet::Radius);
    f.Field("Mask", &P_Magnet::Mask);
    f.Field("MagnetUi", &P_Magnet::MagnetUi);
    f.Field("MagnetEffect", &P_Magnet::MagnetEffect);
});

void P_Magnet::ActiveMagnet() {
    _isMagnet = true;
    if (engine::GameObject* ui = MagnetUi.Get()) ui->SetActive(true);
    if (engine::Transform* effect = MagnetEffect.Get()) effect->gameObject()->SetActive(true);
}

void P_Magnet::Update() {
    if (!_isMagnet) return;
    const engine::Vector3 me = trans->Position();
    for (engine::Collider* c : engine::Physics::OverlapSphere(me, Radius, Mask)) {
        MagnetComponent* magnet = c->gameObject()->GetComponent<MagnetComponent>();
        // The collider may sit on a child of the item, so the parents are searched too.
        if (!magnet) magnet = c->gameObject()->GetComponentInParent<MagnetComponent>();
        if (magnet) magnet->SetIsMagnet(true);
    }
    // The effect has its own position and must be moved along every frame.
    if (engine::Transform* effect = MagnetEffect.Get()) effect->SetPosition(me);
}
