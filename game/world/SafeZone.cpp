/*
 * Reports to the player controller when the player's collider enters or leaves the volume.
 */
#include "game/world/SafeZone.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Tags.h"
#include "game/player/P_Controller.h"

REGISTER_COMPONENT(SafeZone);

void SafeZone::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(Tags::Player)) return;
    // Expects a live P_Controller whenever a player-tagged collider exists; HasInstance() is not
    // tested.
    P_Controller::Instance()->InSafeZone(true);
}

void SafeZone::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(Tags::Player)) return;
    P_Controller::Instance()->InSafeZone(false);
}
