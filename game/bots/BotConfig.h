#pragma once

#include "engine/core/Routine.h"
#include "framework/MonoBase.h"

// Level setting of how restless all hiding bots are.
class BotConfig : public MonoBase {
public:
    float RatioBotFindPointHide = 60.f;

    void Awake() override;

private:
    engine::Routine ApplyRoutine();
};
