/*
 * Declares a bot that hides by walking to a point and becoming a prop. Awake calls Init, which
 * looks up the components and starts the relocation timer; after that Update does the walking.
 * Outside code can halt it, rename it, glide it to a place or end it with Death, which takes
 * effect once.
 */
#pragma once

#include <functional>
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

class BotBabyBody;
class BotHide;
class Closet;
class NameLabel;

// A hiding bot (child or thief): runs to a hiding point and turns into a prop.
class BotBaby : public MonoBase {
public:
    bool IsThief = false;
    float SpeedBody = 3.5f;
    float SpeedCardBoard = 2.5f;
    // Relocation happens when a draw from 0 to 99 is at least this value: 0 moves on every draw,
    // 100 or more never does.
    float RatioFindPointHide = 60.f;  // relocation threshold in percent
    engine::Ref<NameLabel> Name;
    // Qualified because the member hides the type of the same name inside the class.
    engine::Ref<::BotHide> BotHide;
    GameAction<> DeathCallback;

    bool IsDeath() const { return _isDeath; }
    const std::string& MyName() const { return _myName; }
    bool IsInCloset() const { return _isInCloset; }
    bool IsStop() const { return _isStop; }
    // Sets the flag alone; Stop(false) also gets the agent moving again.
    void SetIsStop(bool isStop) { _isStop = isStop; }
    engine::GameObject* ArrowTutorial() const { return _arrowTutorial.Get(); }
    engine::Transform* PointHide() const { return _pointHide.Get(); }
    void Awake() override;
    void Update() override;
    void Init();
    void Death();
    void Stop(bool status);
    void Stopped();
    void ResetMove();
    void SetSpeed(float speed);
    engine::Vector3 RandomNavMeshLocation(float radius);
    void SetName(const std::string& myName);
    void SetHideGameOn();
    void SetArrowTutorial(engine::GameObject* t);
    void SetPositionByTween(engine::Transform* t, std::function<void()> callback);
    void OnHideInCloset(Closet* c);
    void OnOutCloset();

private:
    engine::Routine FindPointHideRoutine();
    engine::Routine DeathRoutine();
    engine::Routine HideOnGameRoutine();

    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<BotBabyBody> _botBody;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::BoxCollider> _box;
    engine::Ref<engine::Transform> _pointHide;
    bool _isDeath = false;
    std::string _myName;
    bool _isInCloset = false;
    bool _isStop = false;
    // Destroyed together with the bot's other extras when it dies.
    engine::Ref<engine::GameObject> _arrowTutorial;
};
