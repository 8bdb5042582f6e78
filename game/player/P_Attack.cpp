/*
 * Searches a sphere around the player every frame and kills the bot found there. A catch raises
 * the attack flag on the player's animation driver, and a coroutine lowers it 0.4 s later with the
 * punch sound. _isEndAttack is true while that coroutine is pending.
 */
#include "game/player/P_Attack.h"

#include "game/player/P_Controller.h"
#include "game/player/LocomotionAnimDriver.h"
#include "game/bots/BotBabyBody.h"
#include "game/bots/BotBaby.h"
#include "framework/SoundUtils.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(P_Attack, [](auto& f) {
    f.Field("RadiusAttack", &P_Attack::RadiusAttack);
    f.Field("Mask", &P_Attack::Mask);
});

void P_Attack::Update() {
    std::vector<engine::Collider*> hits = engine::Physics::OverlapSphere(trans->Position(), RadiusAttack, Mask);
    if (hits.empty()) return;
    // Only the first collider is examined each frame.
    _target.Reset(hits.front()->transform());
    engine::GameObject* go = hits.front()->gameObject();
    if (!go->GetComponent<BotBabyBody>()) return;
    BotBaby* bot = go->GetComponent<BotBaby>();
    // A caught bot can stay within reach for more frames; this test keeps it from dying again.
    if (!bot || bot->IsDeath()) return;
    LocomotionAnimDriver* driver = nullptr;
    if (P_Controller::HasInstance()) driver = P_Controller::Instance()->CharacterAnimDriver.Get();
    if (driver) driver->SetAttack(true);
    bot->Death();
    // A bot caught 0.3 s after another still dies, but the flag drops 0.4 s after the first catch.
    if (_isEndAttack) return;  // the attack pose is already running
    _isEndAttack = true;
    StopCoroutine("EndAttackRoutine");
    StartCoroutine("EndAttackRoutine", EndAttackRoutine());
}

engine::Routine P_Attack::EndAttackRoutine() {
    co_await engine::WaitForSeconds{0.4f};
    SoundUtils::Punch();
    if (P_Controller::HasInstance()) {
        if (LocomotionAnimDriver* driver = P_Controller::Instance()->CharacterAnimDriver.Get()) driver->SetAttack(false);
    }
    _isEndAttack = false;
}
