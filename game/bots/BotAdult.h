#pragma once

#include <cstdint>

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

class SightDetector;

// A seeking adult: patrols, chases what it sees or picks at random, catches what comes within reach.
class BotAdult : public Monster_Base {
public:
    GameEnum::CharacterType CharacterType = GameEnum::CharacterType::Dad;
    GameEnum::MonsterAttackType AttackType = GameEnum::MonsterAttackType::FollowTarget;
    float Radius = 5.f;  // not read by the logic
    float RadiusAttack = 1.2f;
    int Mask = 0;  // layers the catch test considers
    float SpeedWalk = 2.f;
    float SpeedRun = 4.f;
    float RandomNavMeshValue = 20.f;
    int32_t RatioFindBot = 80;  // a random pick happens when a draw 0..99 is at least this
    engine::Ref<SightDetector> Sight;

    bool IsTargetCloset() const { return true; }
    engine::Transform* Target() const { return _target.Get(); }
    bool IsAttack() const { return _isAttack; }
    void Awake() override;
    void Update() override;
    void Init();
    void StartFind() override;
    void Stop(bool status);
    void ChangeSpeed(float speed);
    void SetDistanceSight(float sight);
    engine::Vector3 RandomNavMeshLocationNoPoint(float radius);
    engine::Vector3 RandomNavMeshLocation(float radius);

private:
    void CatchCollider(engine::Collider* other);
    void Move();
    void PlayState(const char* state);
    engine::Routine RandomPickRoutine();
    engine::Routine InvisibleRoutine();
    engine::Routine LockTargetRoutine();
    engine::Routine CatchRoutine();

    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<engine::Animator> _anim;
    engine::Vector3 _nextPosition{0.f, 0.f, 0.f};
    engine::Ref<engine::Transform> _target;
    bool _isAttack = false;
    bool _isStartFind = false;
    bool _isEndCloset = false;
};
