/*
 * Moves a bot over the navigation mesh in two phases. From Awake a coroutine sends it to random
 * points near the world origin; StartFind ends that, and Update then picks the destination each
 * frame: the changed body's point first, then the table, then an item, then a random point. Death
 * stops both phases and leaves one last coroutine that plays the end and destroys the object.
 */
#include "game/bots/BotAI.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/PoolUtils.h"
#include "framework/SoundUtils.h"
#include "game/PoolConstants.h"
#include "game/bots/BotBody.h"
#include "game/bots/BotCatch.h"
#include "game/bots/NavMeshRandom.h"
#include "game/match/Mission.h"
#include "game/world/ItemBase.h"
#include "game/world/MissionTarget.h"
#include "ui/hud/UI_Name.h"
#include "ui/hud/UI_WasFound.h"

REGISTER_COMPONENT(BotAI, [](auto& f) {
    f.Field("Id", &BotAI::Id);
    f.Field("Name", &BotAI::Name);
    f.Field("BotCatch", &BotAI::BotCatch);
    f.Field("SpeedBody", &BotAI::SpeedBody);
    f.Field("SpeedCardBoard", &BotAI::SpeedCardBoard);
});

void BotAI::Awake() {
    MonoBase::Awake();
    _botBody.Reset(gameObject()->GetComponent<BotBody>());
    _agent.Reset(gameObject()->GetComponent<engine::NavMeshAgent>());
    _anim.Reset(gameObject()->GetComponent<engine::Animator>());
    _box.Reset(gameObject()->GetComponent<engine::BoxCollider>());
    StartCoroutine("RoamRoutine", RoamRoutine());
}

void BotAI::Update() {
    if (_isDeath || !_isStartFind || _isStop) return;
    engine::NavMeshAgent* agent = _agent.Get();
    if (!agent) return;
    BotBody* body = _botBody.Get();
    if (body && body->IsChangeBody()) {
        agent->SetDestination(body->NavMeshRandomPos());
    } else if (_isGotoTable) {
        if (MissionTarget::HasInstance()) agent->SetDestination(MissionTarget::Instance()->transform()->Position());
    } else if (ItemBase* target = _target.Get()) {
        // Set anew each frame, so the bot follows an item that moves.
        agent->SetDestination(target->transform()->Position());
        if (_anim) _anim->SetBool("IsRun", true);
    } else {
        agent->SetDestination(_movingRandomOnNavMesh);
        // Within 0.5 of the point a new one is drawn up to 30 away; the agent receives it in the
        // next Update.
        if (agent->RemainingDistance() <= 0.5f) _movingRandomOnNavMesh = RandomNavMeshLocation(30.f);
    }
}

void BotAI::StartFind() {
    _isStartFind = true;
    // Drawn up front so Update has somewhere to go when no item is found.
    _movingRandomOnNavMesh = RandomNavMeshLocation(30.f);
    if (BotBody* body = _botBody.Get()) body->InitChangeBody();
    FindItem();
    // Left running, it would overwrite the random point Update walks to every 2 to 4 s.
    StopCoroutine("RoamRoutine");
}

void BotAI::FindItem() {
    _target.Reset(Mission::HasInstance() ? Mission::Instance()->FindItemRandom() : nullptr);
    // Restarts the timer so a new target gets its full half second, not the rest of the previous
    // one's.
    StopCoroutine("TargetDropRoutine");
    StartCoroutine("TargetDropRoutine", TargetDropRoutine());
}

void BotAI::GotoTable(bool status) { _isGotoTable = status; }

void BotAI::Death() {
    if (_isDeath) return;
    _isDeath = true;
    if (_agent) _agent->SetEnabled(false);
    if (_box) _box->SetEnabled(false);
    SoundUtils::Death();
    if (BotBody* body = _botBody.Get()) body->StopChangeBody();
    // Has to come before DeathRoutine starts, or it would stop that one as well.
    StopAllCoroutines();
    StartCoroutine("DeathRoutine", DeathRoutine());
    // A nameless bot has nobody to announce.
    if (!_myName.empty()) UI_WasFound::Instance()->Show(_myName);
    // Listeners are called at the moment of death, while the object still exists; it is destroyed
    // about 2.65 s later.
    DeathCallback.Invoke();
}

void BotAI::Stopped() {
    if (_isDeath) return;
    if (engine::NavMeshAgent* agent = _agent.Get()) {
        agent->Speed = 0.f;
        agent->SetIsStopped(true);
    }
}

void BotAI::ResetMove() {
    engine::NavMeshAgent* agent = _agent.Get();
    if (!agent) return;
    agent->SetIsStopped(false);
    BotBody* body = _botBody.Get();
    // Undoes Stopped, which zeroed the speed, by choosing it afresh from the current body; a value
    // given through SetSpeed is lost.
    agent->Speed = body && body->IsChangeBody() ? SpeedCardBoard : SpeedBody;
}

void BotAI::SetSpeed(float speed) {
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->Speed = speed;
}

void BotAI::SetName(const std::string& myName) {
    _myName = myName;
    if (UI_Name* label = Name.Get()) label->SetName(myName);
}

engine::Vector3 BotAI::RandomNavMeshLocation(float radius) {
    if (!transform()) return engine::Vector3{0.f, 0.f, 0.f};
    return RandomNavMeshPoint(transform()->Position(), radius);
}

// Searches around the world origin, not around the bot.
engine::Vector3 BotAI::RandomNavMeshLocationCenter(float radius) {
    return RandomNavMeshPoint(engine::Vector3{0.f, 0.f, 0.f}, radius);
}

engine::Routine BotAI::RoamRoutine() {
    for (;;) {
        // The wait comes first, so the bot stands for 2 to 4 s before its first walk; later points
        // replace the current one even if it was not reached.
        co_await engine::WaitForSeconds{engine::Random::Range(2.f, 4.f)};
        if (_anim) _anim->SetBool("IsRun", true);
        _movingRandomOnNavMesh = RandomNavMeshLocationCenter(15.f);
        if (_agent) _agent->SetDestination(_movingRandomOnNavMesh);
    }
}

engine::Routine BotAI::TargetDropRoutine() {
    for (;;) {
        co_await engine::WaitForSeconds{0.5f};
        // On the way to the table the target is kept. Otherwise it is dropped, and Update falls
        // back to random points until FindItem is called again.
        if (!_isGotoTable && !_isDeath) _target.Reset();
    }
}

engine::Routine BotAI::DeathRoutine() {
    co_await engine::WaitForSeconds{0.15f};
    // Back to the plain body before the death animation is triggered.
    if (BotBody* body = _botBody.Get()) body->ChangeBody(GameEnum::BodyType::Body);
    PoolUtils::Spawn(PoolConstants::Catch, transform()->Position(), engine::Quat::Identity, 1.f);
    if (_anim) _anim->SetTrigger("Dead");
    co_await engine::WaitForSeconds{2.5f};
    engine::Destroy(gameObject());
}
