#include "ui/ingame/UI_PanelLevel.h"

#include "engine/i18n/Translation.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/LevelModels.h"

REGISTER_COMPONENT(UI_PanelLevel, [](auto& f) {
    f.Field("Id", &UI_PanelLevel::Id);
    f.Field("TxtLevel", &UI_PanelLevel::TxtLevel);
});

void UI_PanelLevel::Awake() {
    MonoBase::Awake();
    const size_t levels = LevelModels::GetMapLevel(Id).size();
    const LevelOwner* owner = LevelModels::GetOwner(Id);
    int current = owner ? owner->PlayId + 1 : 1;
    if (TxtLevel) TxtLevel->SetFormat(N_("LV {}/{}"), {std::to_string(current), std::to_string(levels)});
}
