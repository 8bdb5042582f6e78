/*
 * Declares a monster whose chase is switched from outside: Attack() sets the target, ClearAttack()
 * drops it, and Update() runs or patrols by whether _target is set.
 */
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

// Monster that patrols around the origin and runs after the player when told to attack.
class Monster_Second : public Monster_Base {
public:
    float SpeedWalk = 2.f;
    float SpeedRun = 4.5f;
    // Radius for drawing patrol goals, measured from the origin and not from the monster.
    float RandomNavMeshValue = 20.f;

    void Awake() override;
    void Update() override;
    void Init();
    void StartFind() override;
    void Attack() override;
    void ClearAttack() override;
    void ChangeSpeed(float speed);
    engine::Vector3 RandomNavMeshLocationNoPoint(float radius);
    engine::Vector3 RandomNavMeshLocation(float radius);
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Routine CatchRoutine();

    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<engine::Animator> _anim;
    engine::Vector3 _nextPosition{0.f, 0.f, 0.f};
    engine::Ref<engine::Transform> _target;
    // Set by the killing touch, not by Attack().
    bool _isAttack = false;
    bool _isStartFind = false;
};
