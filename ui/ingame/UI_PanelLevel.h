#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "framework/SingletonGame.h"

namespace engine {
class Text;
}  // namespace engine

// Level progress line of one map.
class UI_PanelLevel : public SingletonGame<UI_PanelLevel> {
public:
    int32_t Id = 0;  // map number
    engine::Ref<engine::Text> TxtLevel;

    void Awake() override;
};
