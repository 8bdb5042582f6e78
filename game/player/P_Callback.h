#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "framework/SingletonGame.h"
#include "game/GameAction.h"

// Match-level reactions to the player's death and rebirth.
class P_Callback : public SingletonGame<P_Callback> {
public:
    GameAction<> PlayerDeathCallback;
    GameAction<> PlayerRebornCallback;
    // Opens the lose popup 2 s after a death; plugged in by the end-of-match popups.
    static inline std::function<void()> ShowLosePopup;

    void Awake() override;

private:
    void OnPlayerDeath();
    void OnPlayerReborn();
    engine::Routine ShowLoseRoutine();
};
