#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/SingletonGame.h"
#include "game/GameAction.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

// Mode panel of collect levels: goal, item counter and the match clock.
class UI_PanelCollectItem : public SingletonGame<UI_PanelCollectItem> {
public:
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::GameObject> Hand;  // pointing-hand hint
    engine::Ref<engine::Text> TxtTimer;
    engine::Ref<engine::Text> TxtCount;
    engine::Ref<engine::Text> TxtTitle;
    engine::Ref<engine::Image> Icon;
    std::string Atlas;  // sprite atlas name
    GameAction<> WinCallback;  // the last item was picked up

    int32_t TotalItem() const { return _totalItem; }
    int32_t TotalTime() const { return _totalTime; }
    bool IsPause() const { return _isPause; }
    void Show();
    void Pause(bool status);
    void AddTime(int time);
    void Stop();
    void UpdateTotalItem(int val);

private:
    engine::Routine ClockRoutine();
    engine::Routine HandRoutine();

    int32_t _totalItem = 0;
    int32_t _totalTime = 0;
    bool _isPause = false;
    int32_t _currentItem = 0;
};
