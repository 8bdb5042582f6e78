#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/SingletonGame.h"

// The diamond counter, and the one way screens add or spend diamond.
class UI_Diamond : public SingletonGame<UI_Diamond> {
public:
    engine::Ref<engine::Text> TxtDiamond;

    void Start() override;
    // Adds `val` (negative spends; the balance never goes below 0), saves, shows the balance.
    void UpdateDiamond(int val);
    // Shows the balance again after a model changed it (a wheel prize).
    void Refresh();

private:
    void Show();
};
