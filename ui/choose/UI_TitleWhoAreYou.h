#pragma once

#include "engine/core/Ref.h"
#include "framework/SingletonGame.h"

// The title that asks who the player is.
class UI_TitleWhoAreYou : public SingletonGame<UI_TitleWhoAreYou> {
public:
    engine::Ref<engine::GameObject> Panel;

    void Show();
    void Hide();
    bool IsShown() const;
};
