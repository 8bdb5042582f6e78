/*
 * Redraws spin progress from WheelModels: Refresh scales the bar, then has each linked slot
 * configure itself.
 */
#include "ui/spin/UI_SpinPrize.h"

#include <algorithm>

#include "data/WheelModels.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/spin/SpinPrizeSlot.h"

REGISTER_COMPONENT(UI_SpinPrize, [](auto& f) {
    f.Field("Bar", &UI_SpinPrize::Bar).Field("Slots", &UI_SpinPrize::Slots);
});

void UI_SpinPrize::Refresh() {
    if (engine::Transform* bar = Bar.Get()) {
        // 4 spins scale the bar to 0.4; 12 would give 1.2, cut to 1.
        float fill = std::min(static_cast<float>(WheelModels::GetData().NumberWheel) / SpinsForFullBar, 1.f);
        bar->SetLocalScale({fill, 1.f, 1.f});
    }
    for (const auto& slot : Slots)
        if (SpinPrizeSlot* s = slot.Get()) s->Config();
}
