/*
 * Moves a hiding bot between hiding points and turns it into a prop on arrival. Init takes a point
 * near the bot, Update walks there, halts the agent and shows the prop, and FindPointHideRoutine
 * later may choose another point and set the bot moving again. An agent speed of zero marks the
 * hidden state between these steps. While the body is disguised, its own wander goal takes
 * priority over the hiding point. Death stops all of this for good.
 */
#include "game/bots/BotBaby.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/PoolUtils.h"
#include "framework/SoundUtils.h"
#include "game/PoolConstants.h"
#include "game/bots/BotBabyBody.h"
#include "game/bots/BotHide.h"
#include "game/bots/NavMeshRandom.h"
#include "game/match/Mission.h"
#include "game/world/Closet.h"
#include "ui/hud/UI_Name.h"
#include "ui/hud/UI_WasFound.h"

REGISTER_COMPONENT(BotBaby, [](auto& f) {
    f.Field("IsThief", &BotBaby::IsThief);
    f.Field("SpeedBody", &BotBaby::SpeedBody);
    f.Field("SpeedCardBoard", &BotBaby::SpeedCardBoard);
    f.Field("RatioFindPointHide", &BotBaby::RatioFindPointHide);
    f.Field("Name", &BotBaby::Name);
    f.Field("BotHide", &BotBaby::BotHide);
});

namespace {
// Arrival radius around the hiding point, in world units.
constexpr float HideDistance = 0.7f;
}

void BotBaby::Awake() {
    MonoBase::Awake();
    Init();
}

void BotBaby::Init() {
    _anim.Reset(gameObject()->GetComponent<engine::Animator>());
    _agent.Reset(gameObject()->GetComponent<engine::NavMeshAgent>());
    _botBody.Reset(gameObject()->GetComponent<BotBabyBody>());
    _box.Reset(gameObject()->GetComponent<engine::BoxCollider>());
    if (_anim) _anim->SetBool("IsRun", true);
    // Without a mission there is no point, and Update leaves the bot where it is.
    _pointHide.Reset(Mission::HasInstance() ? Mission::Instance()->GetHidePositionNear(transform()) : nullptr);
    SetSpeed(SpeedBody);
    StartCoroutine("FindPointHideRoutine", FindPointHideRoutine());
}

void BotBaby::Update() {
    if (_isDeath || _isStop) return;
    engine::NavMeshAgent* agent = _agent.Get();
    if (!agent) return;
    BotBabyBody* body = _botBody.Get();
    // A disguised bot wanders to the body's goal, so the arrival test below is not reached until
    // the disguise ends.
    if (body && body->IsChangeBody()) {
        agent->SetDestination(body->NavMeshRandomPos());
        return;
    }
    engine::Transform* point = _pointHide.Get();
    // Arrival sets the speed to zero, so this test also keeps Show from being called again every
    // frame while the bot is hidden.
    if (!point || agent->Speed <= 0.f) return;  // hidden, or nowhere to go
    if (engine::Vec::Distance(transform()->Position(), point->Position()) <= HideDistance) {
        agent->SetIsStopped(true);
        agent->Speed = 0.f;
        if (::BotHide* hide = BotHide.Get()) hide->Show();
        // Restarting the timer makes the 10 to 20 second wait count from the arrival, not from the
        // start of the walk.
        StopCoroutine("FindPointHideRoutine");
        StartCoroutine("FindPointHideRoutine", FindPointHideRoutine());
        return;
    }
    agent->SetDestination(point->Position());
    if (_anim) _anim->SetBool("IsRun", true);
}

void BotBaby::Death() {
    // A second catch must not repeat the sound, the callback or the destruction.
    if (_isDeath) return;
    _isDeath = true;
    if (_agent) _agent->SetEnabled(false);
    if (_box) _box->SetEnabled(false);
    if (engine::GameObject* arrow = _arrowTutorial.Get()) engine::Destroy(arrow);
    _arrowTutorial.Reset();
    if (::BotHide* hide = BotHide.Get()) hide->ResetBody();
    if (IsThief)
        SoundUtils::ThiefDeath();
    else
        SoundUtils::BabyCry();
    if (BotBabyBody* body = _botBody.Get()) body->StopChangeBody();
    // Has to come before DeathRoutine is started, which it would otherwise cancel. It also ends a
    // pending relocation that would bring the bot out of its prop.
    StopAllCoroutines();
    StartCoroutine("DeathRoutine", DeathRoutine());
    // A nameless bot has nobody to announce.
    if (!_myName.empty()) UI_WasFound::Instance()->Show(_myName);
    DeathCallback.Invoke();
}

// Stopping only sets the flag that makes Update return; Stopped is the call that halts the agent.
// Resuming also restores the agent's speed through ResetMove.
void BotBaby::Stop(bool status) {
    if (status) {
        _isStop = true;
        return;
    }
    _isStop = false;
    ResetMove();
}

void BotBaby::Stopped() {
    if (_isDeath) return;
    if (engine::NavMeshAgent* agent = _agent.Get()) {
        agent->Speed = 0.f;
        agent->SetIsStopped(true);
    }
}

void BotBaby::ResetMove() {
    if (_isDeath) return;
    engine::NavMeshAgent* agent = _agent.Get();
    if (!agent) return;
    agent->SetIsStopped(false);
    BotBabyBody* body = _botBody.Get();
    // A bot without a body component counts as undisguised and gets the normal speed.
    agent->Speed = body && body->IsChangeBody() ? SpeedCardBoard : SpeedBody;
}

void BotBaby::SetSpeed(float speed) {
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->Speed = speed;
}

engine::Vector3 BotBaby::RandomNavMeshLocation(float radius) {
    if (!transform()) return engine::Vector3{0.f, 0.f, 0.f};
    return RandomNavMeshPoint(transform()->Position(), radius);
}

void BotBaby::SetName(const std::string& myName) {
    _myName = myName;
    if (UI_Name* label = Name.Get()) label->SetName(myName);
}

void BotBaby::SetHideGameOn() {
    _isStop = true;
    // The relocation draw goes no higher than 99, so with 101 the test never passes and the bot
    // stays at its spot.
    RatioFindPointHide = 101.f;
    StartCoroutine("HideOnGameRoutine", HideOnGameRoutine());
}

void BotBaby::SetArrowTutorial(engine::GameObject* t) { _arrowTutorial.Reset(t); }

void BotBaby::SetPositionByTween(engine::Transform* t, std::function<void()> callback) {
    // With no destination the callback is not called either.
    if (!t) return;
    // The agent writes its crowd position into the transform every frame; let go of it while
    // gliding so the tween is not undone, and hand the new spot back to the crowd at the end.
    engine::NavMeshAgent* agent = _agent.Get();
    if (agent) agent->SetEnabled(false);
    engine::Tweens::LocalRotate(transform(), engine::Vector3{0.f, 90.f, 0.f}, 0.5f).SetTarget(gameObject());
    engine::Ref<BotBaby> self(this);
    engine::Tweens::Move(transform(), t->Position(), 0.5f)
        .SetTarget(gameObject())
        .OnComplete([self, callback = std::move(callback)] {
            // The bot may have died or been destroyed during the glide, and a dead one must keep
            // its agent off. The callback runs in either case.
            if (BotBaby* me = self.Get())
                if (!me->_isDeath && me->_agent) me->_agent->SetEnabled(true);
            if (callback) callback();
        });
}

void BotBaby::OnHideInCloset(Closet* /*c*/) {}  // bots do not use closets

void BotBaby::OnOutCloset() {}

engine::Routine BotBaby::FindPointHideRoutine() {
    for (;;) {
        co_await engine::WaitForSeconds{engine::Random::Range(10.f, 20.f)};
        int ratio = engine::Random::Range(0, 100);
        // With 60, draws 60 to 99 relocate, about 40 in 100, while a draw of 59 waits for another
        // round. A higher ratio means fewer moves.
        if (RatioFindPointHide <= static_cast<float>(ratio)) {
            _pointHide.Reset(Mission::HasInstance() ? Mission::Instance()->GetHidePositionRandom() : nullptr);
            // The prop is taken off before the agent gets its speed back, so the bot does not set
            // off in it.
            if (::BotHide* hide = BotHide.Get()) hide->ResetBody();
            ResetMove();
            // The routine ends here; Update starts a new one when the bot reaches the new point.
            co_return;
        }
    }
}

// The object goes about 2.65 seconds after the catch, which leaves the death animation time to
// play.
engine::Routine BotBaby::DeathRoutine() {
    co_await engine::WaitForSeconds{0.15f};
    PoolUtils::Spawn(PoolConstants::Catch, transform()->Position(), engine::Quat::Identity, 1.f);
    if (_anim) _anim->SetTrigger("Dead");
    co_await engine::WaitForSeconds{2.5f};
    engine::Destroy(gameObject());
}

// The stop flag set by SetHideGameOn keeps Update from moving the bot, so it turns into a prop
// where it stands.
engine::Routine BotBaby::HideOnGameRoutine() {
    co_await engine::WaitForSeconds{1.f};
    if (::BotHide* hide = BotHide.Get()) hide->Show();
}
