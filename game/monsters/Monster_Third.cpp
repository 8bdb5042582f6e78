/*
 * Wanders between random nav mesh points near itself, stands idle at intervals, and catches the
 * first collider found within RadiusAttack. Awake() starts the endless pause timer, while Update()
 * moves the monster once StartFind() has been called. The two meet in _isIdle: PauseRoutine() sets
 * it and zeroes the speed, WalkRoutine() clears it after TimeIdle, and the next walking Update()
 * restores SpeedWalk. _isAttack suspends walking for three seconds after a catch.
 */
#include "game/monsters/Monster_Third.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/SoundUtils.h"
#include "game/bots/NavMeshRandom.h"
#include "game/monsters/MonsterRules.h"

REGISTER_COMPONENT(Monster_Third, [](auto& f) {
    f.Field("RadiusAttack", &Monster_Third::RadiusAttack);
    f.Field("TimeIdle", &Monster_Third::TimeIdle);
    f.Field("Mask", &Monster_Third::Mask);
    f.Field("SpeedWalk", &Monster_Third::SpeedWalk);
    f.Field("RandomNavMeshValue", &Monster_Third::RandomNavMeshValue);
    f.Field("IsSoundScream", &Monster_Third::IsSoundScream);
});

void Monster_Third::Awake() {
    MonoBase::Awake();
    _agent = GetComponent<engine::NavMeshAgent>();
    _anim = GetComponent<engine::Animator>();
    SetUp();
}

void Monster_Third::SetUp() {
    _nextPosition = RandomNavMeshLocationNoPoint(RandomNavMeshValue);
    if (_anim) _anim->Play("Walk");
    StartCoroutine("PauseRoutine", PauseRoutine());
    if (IsSoundScream) StartCoroutine("FootStepRoutine", FootStepRoutine());
}

void Monster_Third::StartFind() { _isStartFind = true; }

void Monster_Third::Update() {
    if (!_isStartFind || IsStop()) return;

    std::vector<engine::Collider*> closeList = MonsterRules::Overlap(transform(), RadiusAttack, Mask);
    if (!closeList.empty() && !_isAttack) Catch(closeList.front());
    if (_isAttack) return;
    // During a pause the speed stays at 0, so PatrolStep() can keep sending the goal without the
    // monster walking to it.
    if (!_isIdle) {
        ChangeSpeed(SpeedWalk);
        if (_anim) _anim->Play("Walk");
    }
    _isFootStep = !_isIdle;
    PatrolStep();
}

void Monster_Third::ChangeSpeed(float speed) {
    if (_agent) _agent->Speed = speed;
}

engine::Vector3 Monster_Third::RandomNavMeshLocationNoPoint(float radius) {
    if (!transform()) return engine::Vector3(0.f);
    return RandomNavMeshPoint(transform()->Position(), radius);
}

void Monster_Third::Catch(engine::Collider* other) {
    // Recorded only; Update() steers by _nextPosition and does not read it.
    _target = other->transform();
    MonsterRules::Kill(other);
    if (_anim) _anim->Play("Attack");
    _isAttack = true;
    StartCoroutine("CatchRoutine", CatchRoutine());
    ChangeSpeed(0.f);
}

void Monster_Third::PatrolStep() {
    if (!_agent) return;
    _agent->SetDestination(_nextPosition);
    if (_agent->RemainingDistance() <= 0.5f) _nextPosition = RandomNavMeshLocationNoPoint(RandomNavMeshValue);
}

engine::Routine Monster_Third::PauseRoutine() {
    while (true) {
        co_await engine::WaitForSeconds{engine::Random::Range(5.f, 10.f)};
        // Skips a round that wakes inside a running pause. With TimeIdle at 12 and a draw of 6,
        // the pause still has 6 seconds left; with the default of 2 it has ended, as the shortest
        // wait is 5.
        if (_isIdle) continue;
        _isIdle = true;
        ChangeSpeed(0.f);
        StartCoroutine("WalkRoutine", WalkRoutine());
        if (_anim) _anim->Play("Idle");
    }
}

engine::Routine Monster_Third::WalkRoutine() {
    co_await engine::WaitForSeconds{TimeIdle};
    _isIdle = false;
}

engine::Routine Monster_Third::FootStepRoutine() {
    while (true) {
        // The flag is sampled every 1.5 seconds, so the first sound can lag that long behind the
        // first step.
        co_await engine::WaitForSeconds{1.5f};
        if (_isFootStep) SoundUtils::GreenScream();
    }
}

engine::Routine Monster_Third::CatchRoutine() {
    co_await engine::WaitForSeconds{3.f};
    _target = nullptr;
    _isAttack = false;
}

// Kept for parity with the other walkers; nothing starts it because this monster never takes a quarry.
engine::Routine Monster_Third::LockTargetRoutine() {
    co_await engine::WaitForSeconds{engine::Random::Range(5.f, 8.f)};
    _target = nullptr;
}
