/*
 * Patrols random nav mesh points around the world origin until Attack() makes the player's
 * character the target, then runs at it until ClearAttack(). Update() does nothing before
 * StartFind() or while the stop flag is set. Touching the player kills whether or not a chase is
 * on.
 */
#include "game/monsters/Monster_Second.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/KinematicWalker.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Tags.h"
#include "game/bots/NavMeshRandom.h"
#include "game/monsters/MonsterRules.h"
#include "game/player/P_Controller.h"

REGISTER_COMPONENT(Monster_Second, [](auto& f) {
    f.Field("SpeedWalk", &Monster_Second::SpeedWalk);
    f.Field("SpeedRun", &Monster_Second::SpeedRun);
    f.Field("RandomNavMeshValue", &Monster_Second::RandomNavMeshValue);
});

void Monster_Second::Awake() {
    MonoBase::Awake();
    _agent = GetComponent<engine::NavMeshAgent>();
    _anim = GetComponent<engine::Animator>();
}

// Awake() does not call this. Until it runs, the patrol goal is the initial _nextPosition, the
// origin.
void Monster_Second::Init() {
    _nextPosition = RandomNavMeshLocation(RandomNavMeshValue);
    if (_anim) _anim->Play("Walk");
}

void Monster_Second::StartFind() { _isStartFind = true; }

void Monster_Second::Update() {
    if (!_isStartFind || IsStop()) return;
    if (engine::Transform* target = _target.Get()) {
        ChangeSpeed(SpeedRun);
        // Sent again on each update because the target moves.
        if (_agent) _agent->SetDestination(target->Position());
        if (_anim) _anim->Play("Run");
        return;
    }
    ChangeSpeed(SpeedWalk);
    if (_anim) _anim->Play("Walk");
    if (!_agent) return;
    _agent->SetDestination(_nextPosition);
    // Within 0.5 of the goal a new one is drawn; the agent receives it on the next patrolling
    // Update().
    if (_agent->RemainingDistance() <= 0.5f) _nextPosition = RandomNavMeshLocation(RandomNavMeshValue);
}

// With no controller the current target is kept; a controller without a character clears it, which
// sends Update() back to patrolling.
void Monster_Second::Attack() {
    if (!P_Controller::HasInstance()) return;
    engine::KinematicWalker* character = P_Controller::Instance()->Character.Get();
    _target = character ? character->transform() : nullptr;
}

// Ends the chase and also lets the next touch kill again.
void Monster_Second::ClearAttack() {
    _target = nullptr;
    _isAttack = false;
}

void Monster_Second::ChangeSpeed(float speed) {
    if (_agent) _agent->Speed = speed;
}

engine::Vector3 Monster_Second::RandomNavMeshLocationNoPoint(float radius) {
    if (!transform()) return engine::Vector3(0.f);
    return RandomNavMeshPoint(transform()->Position(), radius);
}

engine::Vector3 Monster_Second::RandomNavMeshLocation(float radius) {
    return RandomNavMeshPoint(engine::Vector3(0.f), radius);
}

void Monster_Second::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(Tags::Player) || _isAttack) return;
    // Stays set until ClearAttack(): one kill per attack.
    _isAttack = true;
    MonsterRules::KillPlayer();
    StartCoroutine("CatchRoutine", CatchRoutine());
}

engine::Routine Monster_Second::CatchRoutine() {
    co_await engine::WaitForSeconds{0.5f};
}
