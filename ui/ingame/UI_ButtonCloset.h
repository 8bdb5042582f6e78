#pragma once

#include "engine/core/Ref.h"
#include "framework/SingletonGame.h"

// Hides the player in a nearby closet, lets it out, or opens the closet for a seeker. Shown only
// while there is a closet to use: within reach, or the one the player is in.
class UI_ButtonCloset : public SingletonGame<UI_ButtonCloset> {
public:
    engine::Ref<engine::GameObject> Button;

    void Awake() override;
    void Update() override;
    void Show();
    void Hide();
    void OnClick();
};
