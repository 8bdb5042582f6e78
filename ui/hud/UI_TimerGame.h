#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/SingletonGame.h"

namespace engine {
class Text;
}  // namespace engine

// A stand-alone game timer: counts down, ticks in the last ten seconds and opens the time-up
// popup at zero. The pause popup freezes it.
class UI_TimerGame : public SingletonGame<UI_TimerGame> {
public:
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::Text> TxtTimer;

    int32_t MaxTime() const { return _maxTime; }
    bool IsPause() const { return _isPause; }
    void Show(int maxTime);
    void Pause(bool status) { _isPause = status; }
    void AddTime(int time);
    void Stop();

private:
    engine::Routine CountRoutine();

    int32_t _maxTime = 0;
    bool _isPause = false;
};
