#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "framework/SingletonGame.h"

namespace engine {
class Text;
}  // namespace engine

// Level progress line: where the level being played stands among its map's levels.
class UI_PanelLevel : public SingletonGame<UI_PanelLevel> {
public:
    int32_t Id = 0;  // map shown while no level is chosen
    engine::Ref<engine::Text> TxtLevel;

    void Start() override;
    void Refresh();
};
