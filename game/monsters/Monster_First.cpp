/*
 * Drives a monster that wanders over the nav mesh, may chase what it finds, and catches what comes
 * within reach, depending on AttackType. Awake() draws the first goal, but Update() does nothing
 * until StartFind(). _target and _isAttack form the state: neither set means wandering, _target
 * alone means chasing, and _isAttack means a catch is playing out. Timed coroutines lead back to
 * wandering, LockTargetRoutine() after a chase and CatchRoutine() after a catch.
 */
#include "game/monsters/Monster_First.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/SoundUtils.h"
#include "game/monsters/MonsterRules.h"

REGISTER_COMPONENT(Monster_First, [](auto& f) {
    f.Field("AttackType", &Monster_First::AttackType);
    f.Field("Radius", &Monster_First::Radius);
    f.Field("RadiusAttack", &Monster_First::RadiusAttack);
    f.Field("Mask", &Monster_First::Mask);
    f.Field("SpeedWalk", &Monster_First::SpeedWalk);
    f.Field("SpeedRun", &Monster_First::SpeedRun);
    f.Field("RandomNavMeshValue", &Monster_First::RandomNavMeshValue);
    f.Field("IsSoundScream", &Monster_First::IsSoundScream);
});

void Monster_First::Awake() {
    MonoBase::Awake();
    _agent = GetComponent<engine::NavMeshAgent>();
    _anim = GetComponent<engine::Animator>();
    Init();
}

void Monster_First::Init() {
    _nextPosition = RandomNavMeshLocationNoPoint(RandomNavMeshValue);
    if (_anim) _anim->Play("Walk");
    if (IsSoundScream) StartCoroutine("ScreamRoutine", ScreamRoutine());
}

void Monster_First::StartFind() { _isStartFind = true; }

void Monster_First::Update() {
    if (!_isStartFind || IsStop()) return;
    // A target that has become protected is dropped before any catch or move this frame. During a
    // catch it stays for CatchRoutine() to clear.
    if (!_isAttack && MonsterRules::IsProtectedPlayer(_target.Get())) _target = nullptr;

    std::vector<engine::Collider*> nearList = MonsterRules::Overlap(transform(), Radius, Mask);
    std::vector<engine::Collider*> closeList = MonsterRules::Overlap(transform(), RadiusAttack, Mask);

    switch (AttackType) {
        case GameEnum::MonsterAttackType::Patrol:
            // This type never picks a quarry from nearList; it catches whatever comes within
            // RadiusAttack.
            if (!closeList.empty() && !_target && !_isAttack) Catch(closeList.front());
            if (_isAttack) return;
            Move();
            break;
        case GameEnum::MonsterAttackType::FollowTarget:
            // Catches only during a chase, yet takes the first collider in reach, which need not
            // be the one chased.
            if (!closeList.empty() && _target && !_isAttack) Catch(closeList.front());
            if (_isAttack) return;
            // The draw must exceed 80, so roughly one frame in five with something near tries to
            // start a chase.
            if (!nearList.empty() && !_target && engine::Random::Range(0, 100) > 80) {
                engine::Collider* pick = nearList[engine::Random::Range(0, static_cast<int>(nearList.size()))];
                if (MonsterRules::CanBeQuarry(pick)) {
                    _target = pick->transform();
                    ChangeSpeed(SpeedRun);
                    // Without the restart, a timer left from an earlier chase could clear the new
                    // target early.
                    StopCoroutine("LockTargetRoutine");
                    StartCoroutine("LockTargetRoutine", LockTargetRoutine());
                }
            }
            Move();
            break;
        default:
            break;
    }
}

void Monster_First::ChangeSpeed(float speed) {
    if (_agent) _agent->Speed = speed;
}

engine::Vector3 Monster_First::RandomNavMeshLocationNoPoint(float radius) {
    if (!transform()) return engine::Vector3(0.f);
    return MonsterRules::RandomNavMeshPoint(transform()->Position(), radius);
}

engine::Vector3 Monster_First::RandomNavMeshLocation(float radius) {
    return MonsterRules::RandomNavMeshPoint(engine::Vector3(0.f), radius);
}

// Needs a non-null collider; Update() passes the front of a list it has found non-empty.
void Monster_First::Catch(engine::Collider* other) {
    _target = other->transform();
    MonsterRules::Kill(other);
    if (_anim) _anim->Play("Attack");
    _isAttack = true;
    ChangeSpeed(0.f);
    StartCoroutine("CatchRoutine", CatchRoutine());
}

void Monster_First::Move() {
    if (engine::Transform* target = _target.Get()) {
        if (_agent) _agent->SetDestination(target->Position());
        if (_anim) _anim->Play("Run");
    } else {
        // Undoes the 0 left by Catch() or the SpeedRun of an ended chase.
        ChangeSpeed(SpeedWalk);
        if (_anim) _anim->Play("Walk");
        PatrolStep();
    }
}

void Monster_First::PatrolStep() {
    if (!_agent) return;
    _agent->SetDestination(_nextPosition);
    // The next goal is drawn around where the monster now stands, so its patrol can drift away
    // from the start.
    if (_agent->RemainingDistance() <= 0.5f) _nextPosition = RandomNavMeshLocationNoPoint(RandomNavMeshValue);
}

engine::Routine Monster_First::ScreamRoutine() {
    while (true) {
        co_await engine::WaitForSeconds{static_cast<float>(engine::Random::Range(7, 15))};
        SoundUtils::BlueScream();
    }
}

engine::Routine Monster_First::LockTargetRoutine() {
    co_await engine::WaitForSeconds{engine::Random::Range(5.f, 8.f)};
    _target = nullptr;
}

engine::Routine Monster_First::CatchRoutine() {
    co_await engine::WaitForSeconds{1.f};
    if (_anim) _anim->Play("Idle");
    // One second of attack and three of idling: Update() can hunt again about 4 seconds after the
    // catch.
    co_await engine::WaitForSeconds{3.f};
    _target = nullptr;
    _isAttack = false;
}
