/*
 * Runs a seeking character that hunts players and bots. Each Update looks for bodies within reach,
 * starts a catch if there is one, may take a quarry from what is in sight, and then steers the
 * agent to the quarry or to a wander point. Timed routines work on the same _target: one picks a
 * quarry at random, one drops a player who is out of attention, and one ends a sighted chase.
 * While _isAttack is set, Update neither moves nor starts another catch, until CatchRoutine clears
 * it. Nothing happens in Update before StartFind has run.
 */
#include "engine/core/Log.h"
#include "game/bots/BotAdult.h"

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/bots/BotAI.h"
#include "game/bots/BotBaby.h"
#include "game/bots/BotBabyBody.h"
#include "game/bots/BotBody.h"
#include "game/bots/NavMeshRandom.h"
#include "game/bots/SightDetector.h"
#include "game/match/Mission.h"
#include "game/monsters/MonsterRules.h"
#include "game/player/P_Catch.h"
#include "game/player/P_Controller.h"
#include "game/player/P_Invisible.h"

REGISTER_COMPONENT(BotAdult, [](auto& f) {
    f.Field("CharacterType", &BotAdult::CharacterType);
    f.Field("AttackType", &BotAdult::AttackType);
    f.Field("Radius", &BotAdult::Radius);
    f.Field("RadiusAttack", &BotAdult::RadiusAttack);
    f.Field("Mask", &BotAdult::Mask);
    f.Field("SpeedWalk", &BotAdult::SpeedWalk);
    f.Field("SpeedRun", &BotAdult::SpeedRun);
    f.Field("RandomNavMeshValue", &BotAdult::RandomNavMeshValue);
    f.Field("RatioFindBot", &BotAdult::RatioFindBot);
    f.Field("Sight", &BotAdult::Sight);
});

namespace {

// The player's controller when `go` is (part of) the player: it carries the player's P_Catch.
P_Controller* PlayerOf(const engine::GameObject* go) {
    if (!go) return nullptr;
    P_Catch* catcher = go->GetComponentInParent<P_Catch>();
    if (!catcher) return nullptr;
    // The controller may sit outside the catcher's parents, so the single instance serves as the
    // fallback; the result can still be null.
    if (P_Controller* pc = catcher->gameObject()->GetComponentInParent<P_Controller>()) return pc;
    return P_Controller::HasInstance() ? P_Controller::Instance() : nullptr;
}

bool IsPlayer(const engine::GameObject* go) { return go && go->GetComponentInParent<P_Catch>() != nullptr; }

// On a find row the player seeks with the adults: one of them, never their catch.
bool IsPlayerOnOurSide() {
    return Mission::HasInstance() && Mission::Instance()->GetLevelConfig().LevelType == GameEnum::LevelType::FindBaby;
}

// Invisible or inside a safe zone: seekers lose interest (but still catch on contact).
bool IsOutOfAttention(const P_Controller* pc) {
    // A missing controller counts as not hidden, so callers that need a real player must test for
    // null themselves.
    if (!pc) return false;
    const P_Invisible* invisible = pc->CharacterBoosterInvisible.Get();
    return (invisible && invisible->IsInvisible()) || pc->IsInSafeZone();
}

}  // namespace

void BotAdult::Awake() {
    MonoBase::Awake();
    _agent.Reset(gameObject()->GetComponent<engine::NavMeshAgent>());
    _anim.Reset(gameObject()->GetComponent<engine::Animator>());
    // Init plays a state at once, so the animator has to be looked up before this call.
    Init();
}

void BotAdult::Init() {
    // Chosen before the search starts, because Move heads for this point as soon as there is no
    // quarry.
    _nextPosition = RandomNavMeshLocationNoPoint(RandomNavMeshValue);
    PlayState("Walk");
    StartFind();
}

void BotAdult::StartFind() {
    _isStartFind = true;
    StartCoroutine("RandomPickRoutine", RandomPickRoutine());
    StartCoroutine("InvisibleRoutine", InvisibleRoutine());
}

void BotAdult::Update() {
    // Stopping skips catching and moving alike, but the timed routines run on and may still change
    // _target.
    if (!_isStartFind || IsStop()) return;

    std::vector<engine::Ref<engine::GameObject>> inSight;
    if (SightDetector* sight = Sight.Get()) inSight = sight->ObjectsInSight;

    // Only bodies are caught: not its own colliders, not the level's static scenery, and not
    // trigger volumes (closets, safe zones, items), which would hold the adult in a 4 s catch.
    std::vector<engine::Collider*> hits;
    for (engine::Collider* c : engine::Physics::OverlapSphere(transform()->Position(), RadiusAttack, Mask)) {
        engine::GameObject* go = c->gameObject();
        if (c->IsTrigger || go->transform()->IsChildOf(transform()) || go->IsStatic()) continue;
        // A shielded player is left out of the hits, so touching one does not cost the adult a
        // catch pause.
        if (MonsterRules::IsProtectedPlayer(c)) continue;
        if (IsPlayer(go) && IsPlayerOnOurSide()) continue;
        hits.push_back(c);
    }

    // A reborn player is dropped as quarry until the shield goes.
    if (!_isAttack && MonsterRules::IsProtectedPlayer(_target.Get())) {
        // Skipped during an attack, because CatchRoutine clears the quarry itself when the pause
        // ends. The lock timer goes too, so it cannot later clear a different quarry.
        _target.Reset();
        StopCoroutine("LockTargetRoutine");
    }

    switch (AttackType) {
        case GameEnum::MonsterAttackType::Patrol:
            if (!hits.empty() && !_target && !_isAttack) CatchCollider(hits.front());
            // CatchCollider may have set the flag just above; going on to Move would replace the
            // attack state and restore the speed in the same frame.
            if (_isAttack) return;
            break;
        case GameEnum::MonsterAttackType::FollowTarget: {
            // Unlike Patrol, this does not ask for an empty _target: a body within reach is caught
            // even while another one is being chased.
            if (!hits.empty() && !_isAttack) CatchCollider(hits.front());
            if (_isAttack) return;
            if (!inSight.empty() && !_target) {
                // The upper bound is exclusive, so three objects in sight give an index from 0 to
                // 2. The entry itself may be null, hence the test below.
                engine::GameObject* seen = inSight[engine::Random::Range(0, static_cast<int>(inSight.size()))].Get();
                if (seen) {
                    bool isQuarry = seen->GetComponentInParent<BotBabyBody>() != nullptr;
                    if (!isQuarry && IsPlayer(seen)) {
                        P_Controller* pc = PlayerOf(seen);
                        // Sight is stricter than contact: a player who is invisible or in a safe
                        // zone is not chased, though the catch test above does not look at that.
                        isQuarry = pc && !pc->IsRebornTime() && !IsOutOfAttention(pc) && !IsPlayerOnOurSide();
                    }
                    if (isQuarry) {
                        _target.Reset(seen->transform());
                        ChangeSpeed(SpeedRun);
                        // An older timer is ended first, so that it cannot cut the new chase
                        // short.
                        StopCoroutine("LockTargetRoutine");
                        StartCoroutine("LockTargetRoutine", LockTargetRoutine());
                    }
                }
            }
            break;
        }
        default:
            // Other attack types neither catch nor move.
            return;
    }
    Move();
}

// The zero speed lasts because Update returns early while stopped and so never reaches Move. On
// resuming, the speed depends on whether there is a quarry.
void BotAdult::Stop(bool status) {
    SetIsStop(status);
    if (status)
        ChangeSpeed(0.f);
    else
        ChangeSpeed(_target ? SpeedRun : SpeedWalk);
}

void BotAdult::ChangeSpeed(float speed) {
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->Speed = speed;
}

void BotAdult::SetDistanceSight(float sight) {
    if (SightDetector* detector = Sight.Get()) {
        detector->SetViewDistance(sight);
        // Update picks its quarry from this list, so objects seen earlier must go when sight is
        // switched off.
        if (sight <= 0.f) detector->ObjectsInSight.clear();
    }
}

// Searches around the adult's own position, which keeps each wander step within reach of the last
// one.
engine::Vector3 BotAdult::RandomNavMeshLocationNoPoint(float radius) {
    if (!transform()) return engine::Vector3{0.f, 0.f, 0.f};
    return RandomNavMeshPoint(transform()->Position(), radius);
}

// Searches around the world origin instead, wherever the adult stands.
engine::Vector3 BotAdult::RandomNavMeshLocation(float radius) {
    return RandomNavMeshPoint(engine::Vector3{0.f, 0.f, 0.f}, radius);
}

// Ends the player in either mode, but bots by attack type: FollowTarget takes a BotBaby, Patrol a
// BotAI. The body component must also be found among the parents. Whatever was hit, the attack
// state, the zero speed and the pause follow.
void BotAdult::CatchCollider(engine::Collider* other) {
    engine::GameObject* go = other->gameObject();
    _target.Reset(go->transform());
    if (IsPlayer(go)) {
        if (P_Controller* pc = PlayerOf(go)) {
            if (!pc->IsDeath()) engine::Log::Info(gameObject()->Name(), " caught the player");
            pc->Death("seeker");
        }
    } else if (AttackType == GameEnum::MonsterAttackType::FollowTarget) {
        if (go->GetComponentInParent<BotBabyBody>())
            if (BotBaby* baby = go->GetComponentInParent<BotBaby>()) baby->Death();
    } else if (AttackType == GameEnum::MonsterAttackType::Patrol) {
        if (go->GetComponentInParent<BotBody>())
            if (BotAI* wanderer = go->GetComponentInParent<BotAI>()) wanderer->Death();
    }
    PlayState("Attack");
    _isAttack = true;
    ChangeSpeed(0.f);
    StartCoroutine("CatchRoutine", CatchRoutine());
}

void BotAdult::Move() {
    engine::NavMeshAgent* agent = _agent.Get();
    if (engine::Transform* target = _target.Get()) {
        // Sent again each frame, since the quarry keeps moving.
        if (agent) agent->SetDestination(target->Position());
        PlayState("Run");
        ChangeSpeed(SpeedRun);
        return;
    }
    ChangeSpeed(SpeedWalk);
    PlayState("Walk");
    if (!agent) return;
    agent->SetDestination(_nextPosition);
    // Within half a unit counts as arrived; the new point is used from the next frame on.
    if (agent->RemainingDistance() <= 0.5f) _nextPosition = RandomNavMeshLocationNoPoint(RandomNavMeshValue);
}

void BotAdult::PlayState(const char* state) {
    engine::Animator* anim = _anim.Get();
    // Move asks for its state every frame, so Play is called only when the state really changes.
    if (anim && !anim->IsInState(state)) anim->Play(state);
}

engine::Routine BotAdult::RandomPickRoutine() {
    for (;;) {
        co_await engine::WaitForSeconds{engine::Random::Range(10.f, 15.f)};
        int ratio = engine::Random::Range(0, 100);
        // With a ratio of 80, draws 0 to 79 wait for another round and 80 to 99 go on, about one
        // round in five. A higher ratio means fewer random picks.
        if (ratio < RatioFindBot) continue;
        // Replaces the current quarry, and leaves none if there is no mission.
        _target.Reset(Mission::HasInstance() ? Mission::Instance()->GetBotPositionRandom() : nullptr);
        if (engine::Transform* target = _target.Get())
            if (IsPlayer(target->gameObject()) && IsOutOfAttention(PlayerOf(target->gameObject()))) _target.Reset();
    }
}

// Checks twice a second, so a player who turns invisible or enters a safe zone during a chase is
// dropped within about half a second.
engine::Routine BotAdult::InvisibleRoutine() {
    for (;;) {
        co_await engine::WaitForSeconds{0.5f};
        if (engine::Transform* target = _target.Get())
            if (IsPlayer(target->gameObject()) && IsOutOfAttention(PlayerOf(target->gameObject()))) _target.Reset();
    }
}

// Limits a sighted chase to 5 to 8 seconds. After that, Update is free to choose again from what
// is in sight, even the same quarry.
engine::Routine BotAdult::LockTargetRoutine() {
    co_await engine::WaitForSeconds{engine::Random::Range(5.f, 8.f)};
    _target.Reset();
}

// One second of attack and three of idling make up the four-second pause. The speed is not
// restored here; Move sets it on the next Update once the flag is clear.
engine::Routine BotAdult::CatchRoutine() {
    co_await engine::WaitForSeconds{1.f};
    PlayState("Idle");
    co_await engine::WaitForSeconds{3.f};
    _target.Reset();
    _isAttack = false;
}
