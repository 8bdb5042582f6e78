#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/monsters/Monster_Base.h"

namespace engine {
class Collider;
class Animator;
class NavMeshAgent;
}  // namespace engine

// Patrolling monster with idle pauses that catches what comes within reach.
class Monster_Third : public Monster_Base {
public:
    float RadiusAttack = 1.2f;
    float TimeIdle = 2.f;  // seconds of each idle pause
    int Mask = 0;
    float SpeedWalk = 2.f;
    float RandomNavMeshValue = 20.f;
    bool IsSoundScream = false;  // plays the footstep sound

    void Awake() override;
    void Update() override;
    void StartFind() override;
    void ChangeSpeed(float speed);
    engine::Vector3 RandomNavMeshLocationNoPoint(float radius);

private:
    void SetUp();
    void Catch(engine::Collider* other);
    void PatrolStep();
    engine::Routine PauseRoutine();
    engine::Routine WalkRoutine();
    engine::Routine FootStepRoutine();
    engine::Routine CatchRoutine();
    engine::Routine LockTargetRoutine();

    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<engine::Animator> _anim;
    engine::Vector3 _nextPosition{0.f, 0.f, 0.f};
    engine::Ref<engine::Transform> _target;
    bool _isAttack = false;
    bool _isIdle = false;      // standing in an idle pause
    bool _isFootStep = false;  // walking, so footsteps sound
    bool _isStartFind = false;
};
