#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/SingletonGame.h"
#include "game/GameAction.h"

namespace engine {
class Text;
}  // namespace engine

// Mode panel of hide levels: only the clock; its end wins the match.
class UI_PanelHideBaby : public SingletonGame<UI_PanelHideBaby> {
public:
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::GameObject> Hand;
    engine::Ref<engine::Text> TxtTimer;
    GameAction<> WinCallback;  // the clock ran out

    int32_t TotalTime() const { return _totalTime; }
    bool IsPause() const { return _isPause; }
    void Show();
    void Pause(bool status);
    void AddTime(int time);
    void Stop();

private:
    engine::Routine ClockRoutine();
    engine::Routine HandRoutine();

    int32_t _totalTime = 0;
    bool _isPause = false;
};
