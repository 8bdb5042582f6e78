#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/MonoBase.h"

class Monster_Base;

// Level-template wiring of a monster's hunt: starts it once the player's character is in the
// match, and for monsters that attack on demand calls Attack()/ClearAttack() by the player's distance.
class MonsterHunt : public MonoBase {
public:
    float StartDelay = 2.f;     // seconds after the match starts
    bool CallInit = false;      // Monster_Second: its patrol set-up waits for this call
    float AttackRadius = 0.f;   // the player this close makes it attack; 0: never
    float ForgetRadius = 14.f;  // the player this far away ends the attack

    bool IsStarted() const { return _isStarted; }
    void Start() override;
    void Update() override;

private:
    engine::Routine StartHuntRoutine();

    engine::Ref<Monster_Base> _monster;
    bool _isStarted = false;
    bool _isAttacking = false;
    bool _wasPlayerDead = false;
};
