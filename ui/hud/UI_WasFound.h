#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/SingletonGame.h"

namespace engine {
class Text;
}  // namespace engine

// Notice naming the hider who has just been caught.
class UI_WasFound : public SingletonGame<UI_WasFound> {
public:
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::Text> TxtPlayerName;

    void Show(const std::string& playerName);

private:
    engine::Routine HideRoutine();
};
