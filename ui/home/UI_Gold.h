#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/SingletonGame.h"

// The gold counter, and the one way screens add or spend gold.
class UI_Gold : public SingletonGame<UI_Gold> {
public:
    engine::Ref<engine::Text> TxtGold;

    void Start() override;
    // Adds `val` (negative spends; the balance never goes below 0), saves, shows the balance.
    void UpdateGold(int val);
    // Shows the balance again after a model changed it (a wheel prize).
    void Refresh();

private:
    void Show();
};
