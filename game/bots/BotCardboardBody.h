#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/MonoBase.h"
#include "game/GameEnum.h"

// The body both bot kinds share: the normal figure, now and then swapped for a walking cardboard
// box. `TOwner` is the bot that moves the body (its speeds and death); the definitions are in
// BotCardboardBody.inl, instantiated once per owner.
template <typename TOwner>
class BotCardboardBody : public MonoBase {
public:
    engine::Ref<engine::GameObject> CardBoard;
    engine::Ref<engine::GameObject> CardBoardInBody;
    std::vector<engine::Ref<engine::GameObject>> HideBodyList;  // parts of the normal body
    std::vector<engine::Ref<engine::GameObject>> EffectCardboardList;

    bool IsChangeBody() const { return _isChangeBody; }
    engine::Vector3 NavMeshRandomPos() const { return _navMeshRandomPos; }
    void Awake() override;
    void ChangeBody(GameEnum::BodyType type);
    void InitChangeBody();
    void StopChangeBody();
    void PlayEffect();
    engine::Vector3 RandomNavMeshLocation(float radius);
    void FootStep();

protected:
    // Whether the periodic swap may happen now, besides the shared conditions.
    virtual bool MayChangeBody() const { return true; }
    engine::Ref<TOwner> _botAi;

private:
    engine::Routine ChangeBodyRoutine();
    engine::Routine ReturnBodyRoutine();
    engine::Routine HideEffectRoutine();

    bool _isChangeBody = false;
    engine::Vector3 _navMeshRandomPos{0.f, 0.f, 0.f};  // wander goal while disguised
};
