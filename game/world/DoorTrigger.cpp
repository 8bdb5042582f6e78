/*
 * Opens the referenced door when the player's collider enters the volume.
 */
#include "game/world/DoorTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Tags.h"
#include "game/world/Door.h"

REGISTER_COMPONENT(DoorTrigger, [](auto& f) { f.Field("Door", &DoorTrigger::Door); });

void DoorTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(Tags::Player)) return;
    // The leading :: names the class, because the member Door hides it inside this scope.
    if (::Door* door = Door.Get()) door->Open();
}
