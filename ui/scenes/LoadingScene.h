#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "framework/MonoBase.h"

// The short bar between a map card and the game scene.
class LoadingScene : public MonoBase {
public:
    static constexpr float StartDelay = 0.1f;
    static constexpr float Duration = 2.f;

    engine::Ref<engine::Image> Bar;

    void Start() override;
    void Update() override;

    float Ratio() const { return _ratio; }

private:
    engine::Routine LoadRoutine();

    float _ratio = 0.f;
};
