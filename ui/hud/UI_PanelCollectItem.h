#pragma once
#include <string>

#include "ui/hud/UI_ModePanel.h"

namespace engine {
class Image;
}  // namespace engine

// Mode panel of collect levels: goal, item counter and the match clock.
class UI_PanelCollectItem : public UI_ModePanel<UI_PanelCollectItem> {
public:
    engine::Ref<engine::Text> TxtCount;
    engine::Ref<engine::Text> TxtTitle;
    engine::Ref<engine::Image> Icon;
    std::string Atlas;  // sprite atlas name

protected:
    void ShowRule(MatchState& state) override;

private:
    void ShowCount(int32_t picked, int32_t total);
};
