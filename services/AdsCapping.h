#pragma once
#include "engine/core/Routine.h"
#include "framework/SingletonGame.h"

// The game-wide permission to show break interstitials, withdrawn for Time seconds after each
// interstitial, whichever screen asked for it (and, with IsCappingWhenStart, after each scene
// load). It lives on the services object kept for the whole run.
class AdsCapping : public SingletonGame<AdsCapping> {
public:
    int Time = 30;
    bool IsIgnore = false;
    bool IsRemote = false;
    bool IsCappingWhenStart = false;

    static inline bool IsCanShowInter = true;

    void Start() override;
    void OnDestroy() override;
    void Capping();
    void ResetCapping();

private:
    int _remoteSubscription = 0;
    engine::Routine CappingRoutine();
};
