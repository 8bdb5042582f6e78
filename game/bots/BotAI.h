/*
 * Declares a bot driven by a navigation agent, with separate roaming, target and death routines.
 * The flags for stopping, death and the table trip are kept here, so other components steer the
 * bot through its methods: BotAdult calls Death when a patrolling adult catches it, and BotCatch
 * ends a table trip with GotoTable(false).
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/MonoBase.h"
#include "game/GameAction.h"

namespace engine {
class Animator;
class NavMeshAgent;
class BoxCollider;
}  // namespace engine

class BotBody;
class BotCatch;
class ItemBase;
class NameLabel;

// The wanderer bot: roams, heads for items and can carry them to the delivery table.
class BotAI : public MonoBase {
public:
    int32_t Id = 0;  // set in the level template; not read
    engine::Ref<NameLabel> Name;
    // The leading colons are needed because the member has the same name as its type.
    engine::Ref<::BotCatch> BotCatch;
    float SpeedBody = 3.5f;
    float SpeedCardBoard = 2.5f;
    // BotCatch subscribes in its Awake and lets go of the carried items when this fires.
    GameAction<> DeathCallback;

    const std::string& MyName() const { return _myName; }
    bool IsStop() const { return _isStop; }
    // Changes only the flag; the agent's speed and destination are not touched here.
    void SetIsStop(bool isStop) { _isStop = isStop; }
    bool IsDeath() const { return _isDeath; }
    bool IsGotoTable() const { return _isGotoTable; }
    void Awake() override;
    void Update() override;
    void StartFind();
    void FindItem();
    void GotoTable(bool status);
    void Death();
    void Stopped();
    void ResetMove();
    void SetSpeed(float speed);
    void SetName(const std::string& myName);
    engine::Vector3 RandomNavMeshLocation(float radius);
    engine::Vector3 RandomNavMeshLocationCenter(float radius);

private:
    engine::Routine RoamRoutine();
    engine::Routine TargetDropRoutine();
    engine::Routine DeathRoutine();

    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<ItemBase> _target;
    engine::Ref<engine::Animator> _anim;
    bool _isGotoTable = false;
    bool _isDeath = false;
    bool _isStartFind = false;
    engine::Vector3 _movingRandomOnNavMesh{0.f, 0.f, 0.f};
    engine::Ref<engine::BoxCollider> _box;
    engine::Ref<BotBody> _botBody;
    std::string _myName;
    bool _isStop = false;
};
