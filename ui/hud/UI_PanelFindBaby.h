#pragma once
#include <string>

#include "ui/hud/UI_ModePanel.h"

namespace engine {
class Image;
}  // namespace engine

// Mode panel of find levels: goal, found counter and the match clock.
class UI_PanelFindBaby : public UI_ModePanel<UI_PanelFindBaby> {
public:
    engine::Ref<engine::Text> TxtTitle;
    engine::Ref<engine::Text> TxtBabyCount;
    engine::Ref<engine::Image> IconAvatar;
    std::string Atlas;

protected:
    void ShowRule(MatchState& state) override;

private:
    void ShowFound(int32_t found, int32_t total);
};
