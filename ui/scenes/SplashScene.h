#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/MonoBase.h"

// The app's first scene: loads the saved record, then fills a bar long enough for an app-open
// ad to appear before the game scene loads.
class SplashScene : public MonoBase {
public:
    static constexpr float StartDelay = 0.1f;
    static constexpr float ShortWait = 3.f;
    static constexpr float AppOpenWait = 7.f;  // room for the app-open ad of a later session

    bool IsTest = false;      // wipe the whole preference store on wake
    bool IsTestFull = false;  // own and unlock everything instead of the normal start
    engine::Ref<engine::Image> Bar;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    float Ratio() const { return _ratio; }
    // Seconds the bar takes in this session.
    static float WaitSeconds();

private:
    engine::Routine LoadRoutine();

    engine::Tween _tween;
    float _ratio = 0.f;
};
