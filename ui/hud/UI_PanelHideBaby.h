#pragma once
#include "ui/hud/UI_ModePanel.h"

// Mode panel of hide levels: only the clock (surviving it wins the match).
class UI_PanelHideBaby : public UI_ModePanel<UI_PanelHideBaby> {
protected:
    void ShowRule(MatchState&) override {}
};
