#include "game/world/MonsterAttackTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Tags.h"

REGISTER_COMPONENT(MonsterAttackTrigger);

// The player test is all this trigger does; the monster carries the attack itself.
void MonsterAttackTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(Tags::Player)) return;
}
