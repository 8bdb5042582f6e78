#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/SingletonGame.h"

namespace engine {
class Text;
}  // namespace engine

// Title showing a chosen name.
class UI_TitleChooseName : public SingletonGame<UI_TitleChooseName> {
public:
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::Text> TxtName;

    void Show(const std::string& chooseName);
};
