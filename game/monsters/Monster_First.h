/*
 * Declares a monster that hunts by itself once StartFind() is called, with public fields that set
 * its senses, speeds and hunting style and private state shared between Update() and the
 * coroutines.
 */
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/GameEnum.h"
#include "game/monsters/Monster_Base.h"

namespace engine {
class Collider;
class Animator;
class NavMeshAgent;
}  // namespace engine

// Patrolling monster that chases what it detects nearby and catches what comes within reach.
class Monster_First : public Monster_Base {
public:
    GameEnum::MonsterAttackType AttackType = GameEnum::MonsterAttackType::FollowTarget;
    float Radius = 8.f;  // detection radius
    float RadiusAttack = 1.2f;
    int Mask = 0;  // layers of both overlap tests
    float SpeedWalk = 2.f;
    // Applied once, when a quarry is picked; SpeedWalk returns when Move() finds no target.
    float SpeedRun = 4.5f;
    // Radius for drawing patrol goals around the monster's current position.
    float RandomNavMeshValue = 20.f;
    bool IsSoundScream = false;

    void Awake() override;
    void Update() override;
    void Init();
    void StartFind() override;
    void ChangeSpeed(float speed);
    engine::Vector3 RandomNavMeshLocationNoPoint(float radius);
    engine::Vector3 RandomNavMeshLocation(float radius);

private:
    void Catch(engine::Collider* other);
    void Move();
    void PatrolStep();
    engine::Routine ScreamRoutine();
    engine::Routine LockTargetRoutine();
    engine::Routine CatchRoutine();

    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<engine::Animator> _anim;
    engine::Vector3 _nextPosition{0.f, 0.f, 0.f};
    engine::Ref<engine::Transform> _target;
    // Set from Catch() until CatchRoutine() ends; blocks moving and further catches.
    bool _isAttack = false;
    bool _isStartFind = false;
};
