#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/SingletonGame.h"

// The tap-to-play button over the home screen.
class UI_ButtonTapToPlay : public SingletonGame<UI_ButtonTapToPlay> {
public:
    std::vector<engine::Ref<engine::GameObject>> HideList;  // hidden on the first accepted tap

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnClick();
    // A tap was accepted: the choice (role popup or wheel) has begun.
    bool IsTapped() const { return _isTapped; }

private:
    engine::Routine CanPlayRoutine();

    bool _isCanPlay = false;  // set 0.2 s after creation
    bool _isStarted = false;
    bool _isTapped = false;
};
