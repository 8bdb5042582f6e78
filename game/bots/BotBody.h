#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/MonoBase.h"
#include "game/GameEnum.h"

class BotAI;
class BotCatch;

// The wanderer's body; now and then a walking cardboard box.
class BotBody : public MonoBase {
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

private:
    engine::Routine ChangeBodyRoutine();
    engine::Routine ReturnBodyRoutine();
    engine::Routine HideEffectRoutine();

    bool _isChangeBody = false;
    engine::Vector3 _navMeshRandomPos{0.f, 0.f, 0.f};  // wander goal while disguised
    engine::Ref<BotAI> _botAi;
    engine::Ref<BotCatch> _botCatch;
};
