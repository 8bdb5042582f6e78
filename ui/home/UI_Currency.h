#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/MonoBase.h"

// The gold and diamond counters at the top of the screen. The HUD shows and hides them with the
// end-of-match popups; they leave the screen when a match's widgets come on.
class UI_Currency : public MonoBase {
public:
    std::vector<engine::Ref<engine::GameObject>> Counters;

    void Start() override;
    void LateUpdate() override;

private:
    bool _wasHudShown = false;
};
