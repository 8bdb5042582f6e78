#include "game/monsters/Monster_Base.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(Monster_Base);

// The three hunt slots do nothing in the base; the walking monsters and the seeking adults
// (BotAdult) override them.
void Monster_Base::StartFind() {}

void Monster_Base::Attack() {}

void Monster_Base::ClearAttack() {}
