#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/SingletonGame.h"

namespace engine {
class Image;
}  // namespace engine

// Turns the player (a child) into a cardboard box for part of a cooldown cycle.
class UI_ButtonCardBoard : public SingletonGame<UI_ButtonCardBoard> {
public:
    int32_t TimeCycle = 10;                    // seconds of one cycle
    engine::Ref<engine::Image> CycleImage;     // radial cooldown
    engine::Ref<engine::GameObject> Tutorial;  // hint on the level with play id 1
    bool IsCardBoard = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnClickChangeBody();
    void ChangeCardBoard();
    void Hide();
    void ResetCardBoard();

    bool IsCycleRunning() const { return _isChangeBody; }

private:
    engine::Routine CycleRoutine();
    // Runs on the player while the button is hidden: its own routines stop with it.
    static engine::Routine HiddenCycleRoutine(engine::Ref<UI_ButtonCardBoard> button);
    // Sets fill and body for the time the cycle has run; true once it is over.
    bool ShowCycle();

    bool _isChangeBody = false;  // a cycle is running
    float _cycleElapsed = 0.f;   // game seconds of the running cycle
};
