#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/SingletonGame.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

// Mode panel of find levels: goal, found counter and the match clock.
class UI_PanelFindBaby : public SingletonGame<UI_PanelFindBaby> {
public:
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::GameObject> Hand;
    engine::Ref<engine::Text> TxtTimer;
    engine::Ref<engine::Text> TxtTitle;
    engine::Ref<engine::Text> TxtBabyCount;
    engine::Ref<engine::Image> IconAvatar;
    std::string Atlas;

    int32_t TotalTime() const { return _totalTime; }
    bool IsPause() const { return _isPause; }
    void Show();
    void Pause(bool status);
    void AddTime(int time);
    void Stop();

private:
    engine::Routine ClockRoutine();
    engine::Routine HandTutorialRoutine();

    int32_t _totalTime = 0;
    bool _isPause = false;
};
