#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/MonoBase.h"

// Home-screen widgets that go away with the tap-to-play button, when the player starts a match.
class UI_HomeOnly : public MonoBase {
public:
    engine::Ref<engine::GameObject> Content;

    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::GameObject> _playButton;
    bool _wasShown = false;
};
