#pragma once

#include "engine/core/Ref.h"
#include "framework/SingletonGame.h"
#include "game/GameAction.h"

// One-time tutorial card.
class UI_Tutorial : public SingletonGame<UI_Tutorial> {
public:
    engine::Ref<engine::GameObject> Tutorial;
    GameAction<> ClickCallback;  // the card was dismissed

    void Awake() override;
    void OnClick();
    bool IsShown() const;
};
