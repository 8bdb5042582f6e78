#include "game/world/CyanAttackTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Tags.h"

REGISTER_COMPONENT(CyanAttackTrigger);

// The player test is all these triggers do; the monsters carry the attack themselves.
void CyanAttackTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(Tags::Player)) return;
}

void CyanAttackTrigger::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(Tags::Player)) return;
}
