#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/MonoBase.h"
#include "game/GameEnum.h"

// The character's body and its cardboard-box disguise.
class P_Body : public MonoBase {
public:
    engine::Ref<engine::GameObject> Body;
    engine::Ref<engine::GameObject> CardBoard;                         // the full box shown during the disguise
    engine::Ref<engine::GameObject> CardBoardInBody;                   // the small box carried on the normal body
    std::vector<engine::Ref<engine::GameObject>> EffectCardboardList;  // played at every change

    bool IsChangeBody() const { return _isChangeBody; }
    void ChangeBody(GameEnum::BodyType type);
    void PlayEffect();

private:
    engine::Routine HideEffectRoutine();

    bool _isChangeBody = false;
};
