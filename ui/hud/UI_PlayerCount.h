#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "framework/SingletonGame.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

// Hider and seeker counts of the running match, as its match state tells them.
class UI_PlayerCount : public SingletonGame<UI_PlayerCount> {
public:
    engine::Ref<engine::Image> IconBot;
    engine::Ref<engine::Image> IconEnemy;
    engine::Ref<engine::Text> TxtNumberBaby;
    engine::Ref<engine::Text> TxtNumberAdult;
    std::string Atlas;

    // Shows the counts of the match and follows the hiders left.
    void Init();
    int32_t CurrentCount() const { return _currentCount; }

private:
    void ShowHiders(int32_t left);

    int32_t _currentCount = 0;
};
