/*
 * Kills the player on contact, logging the trap's name first and passing "trap" to Death;
 * colliders without the player tag are ignored.
 */
#include "engine/core/Log.h"
#include "game/world/Trap.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Tags.h"
#include "game/player/P_Controller.h"

REGISTER_COMPONENT(Trap);

void Trap::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(Tags::Player)) return;
    engine::Log::Info("Trap ", gameObject()->Name(), " caught the player");
    P_Controller::Instance()->Death("trap");
}
