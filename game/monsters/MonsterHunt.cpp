/*
 * Starts the monster on the same object and then steers its attacks by the player's distance. A
 * coroutine waits for the player's character and the delay, calls StartFind and sets _isStarted,
 * which lets Update begin. Update keeps the last order given in _isAttacking, so Attack is sent
 * once per approach and not every frame.
 */
#include "game/monsters/MonsterHunt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/KinematicWalker.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/monsters/Monster_Base.h"
#include "game/monsters/Monster_Second.h"
#include "game/player/P_Controller.h"

REGISTER_COMPONENT(MonsterHunt, [](auto& f) {
    f.Field("StartDelay", &MonsterHunt::StartDelay);
    f.Field("CallInit", &MonsterHunt::CallInit);
    f.Field("AttackRadius", &MonsterHunt::AttackRadius);
    f.Field("ForgetRadius", &MonsterHunt::ForgetRadius);
});

namespace {

// The player's character of the running match; the wheel's figures are no P_Controller.
P_Controller* LivePlayer() {
    P_Controller* player = engine::FindObjectOfType<P_Controller>();
    return player && player->Character ? player : nullptr;
}

}  // namespace

void MonsterHunt::Start() {
    _monster = GetComponent<Monster_Base>();
    StartCoroutine("StartHuntRoutine", StartHuntRoutine());
}

engine::Routine MonsterHunt::StartHuntRoutine() {
    engine::WaitUntil untilPlayer{[] { return LivePlayer() != nullptr; }};
    co_await untilPlayer;
    co_await engine::WaitForSeconds{StartDelay};
    Monster_Base* monster = _monster.Get();
    if (!monster) co_return;
    if (CallInit) {
        if (auto* second = dynamic_cast<Monster_Second*>(monster)) second->Init();
    }
    monster->StartFind();
    // Set last, so no Attack can come before Init and StartFind.
    _isStarted = true;
}

void MonsterHunt::Update() {
    Monster_Base* monster = _monster.Get();
    // With AttackRadius 0 the component's work ends at StartFind.
    if (!_isStarted || !monster || AttackRadius <= 0.f) return;
    P_Controller* player = LivePlayer();
    if (!player) return;

    // A revived player may be killed again: the next attack starts fresh.
    if (_wasPlayerDead && !player->IsDeath()) {
        monster->ClearAttack();
        _isAttacking = false;
    }
    // Stored after the check above, so a revival shows for exactly one pass as dead before and
    // alive now.
    _wasPlayerDead = player->IsDeath();

    // A reborn player walks away under the shield: the attack is dropped and none starts.
    const bool isProtected = player->IsRebornTime();
    if (_isAttacking && isProtected) {
        monster->ClearAttack();
        _isAttacking = false;
    }
    float distance = engine::Vec::Distance(player->Character->transform()->Position(), trans->Position());
    // The gap between the radii keeps the attack steady: with 5 and 14 it starts at 5, holds at 10
    // and ends at 14. ForgetRadius must stay above AttackRadius, or the orders would alternate
    // between frames.
    if (!_isAttacking && !isProtected && !player->IsDeath() && distance <= AttackRadius) {
        monster->Attack();
        _isAttacking = true;
    } else if (_isAttacking && distance >= ForgetRadius) {
        monster->ClearAttack();
        _isAttacking = false;
    }
}
