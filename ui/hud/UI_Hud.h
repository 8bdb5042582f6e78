#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "framework/SingletonGame.h"

// Two groups of heads-up objects switched together.
class UI_Hud : public SingletonGame<UI_Hud> {
public:
    std::vector<engine::Ref<engine::GameObject>> CostList;  // currency displays
    std::vector<engine::Ref<engine::GameObject>> UiList;  // in-match controls and panels

    void ShowUi(bool status);
    void ShowCost(bool status);
};
