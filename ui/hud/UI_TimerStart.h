#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/SingletonGame.h"

namespace engine {
class Text;
}  // namespace engine

// The countdown before a start: "Game will start in" and the time left in yellow; at zero it
// goes away together with the chat panel.
class UI_TimerStart : public SingletonGame<UI_TimerStart> {
public:
    static constexpr const char* Prefix = "Game will start in <color=yellow>";

    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::Text> TxtTimer;
    int32_t TimeStart = 3;  // counted down in place: a second Show starts from what is left

    void Show();
    static std::string Line(int32_t seconds);

private:
    engine::Routine CountdownRoutine();
};
