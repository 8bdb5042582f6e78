#include "game/monsters/Monster_Base.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(Monster_Base);

// Part 5.1: the three hunt slots do nothing in the base; the walking monsters and
// the seeking adults (BotAdult, Part 4.3) override them.
void Monster_Base::StartFind() {}

void Monster_Base::Attack() {}

void Monster_Base::ClearAttack() {}
