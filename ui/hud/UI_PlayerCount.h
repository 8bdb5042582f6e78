#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "framework/SingletonGame.h"
#include "game/GameAction.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

// Hider and seeker counts; the hiders-left count decides find levels.
class UI_PlayerCount : public SingletonGame<UI_PlayerCount> {
public:
    engine::Ref<engine::Image> IconBot;
    engine::Ref<engine::Image> IconEnemy;
    engine::Ref<engine::Text> TxtNumberBaby;
    engine::Ref<engine::Text> TxtNumberAdult;
    std::string Atlas;
    GameAction<> EndCallback;  // hiders left reached 0 or less
    GameAction<int> CountCallback;  // hiders left after every change

    int32_t CurrentCount() const { return _currentCount; }
    void Init();
    void UpdatePlayerCount(int value);

private:
    int32_t _currentCount = 0;
};
