#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "framework/SingletonGame.h"

// Two groups of heads-up objects switched together, and the on-screen sticks and jump button of Mobile mode.
class UI_Hud : public SingletonGame<UI_Hud> {
public:
    std::vector<engine::Ref<engine::GameObject>> CostList;  // currency displays
    std::vector<engine::Ref<engine::GameObject>> UiList;    // in-match controls and panels
    // Move and look sticks; kept inside the in-match controls, so ShowUi hides them too.
    engine::Ref<engine::GameObject> Sticks;
    // Mobile mode has no Space key; kept under Sticks so it shows only when they do.
    engine::Ref<engine::GameObject> JumpButton;

    void Awake() override;
    void Update() override;
    void ShowUi(bool status);
    void ShowCost(bool status);
    // Whether the player's input mode is Mobile: the character's when one plays, else the chosen one.
    static bool IsMobileMode();

private:
    void RefreshSticks();
    void OnClickJump();
};
