/*
 * Fills the mission banner with an icon and a text chosen by play id, and keeps a collected/total
 * counter. Start sets the look; the counter is written once SetNumberItem gives the total, and
 * UpdateNumberItem then adds one per call.
 */
#include "ui/home/UI_MissionCollect.h"

#include <array>

#include "engine/i18n/Translation.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/GameContext.h"

REGISTER_COMPONENT(UI_MissionCollect, [](auto& f) {
    f.Field("Icon", &UI_MissionCollect::Icon)
        .Field("TxtMission", &UI_MissionCollect::TxtMission)
        .Field("TxtNumberCollect", &UI_MissionCollect::TxtNumberCollect)
        .Field("UiAtlas", &UI_MissionCollect::UiAtlas);
});

namespace {

struct MissionLook {
    const char* Icon;
    const char* Text;
};

// By play id of the first levels.
constexpr std::array<MissionLook, 5> Missions{{
    {"item_lightbulbs", N_("收集灯泡")},
    {"item_gas_canister", N_("收集气罐")},
    {"item_lookies", N_("FIND THE LOOKIE")},
    {"item_sugar", N_("FIND THE SUGAR PACKS")},
    {"item_crystal", N_("收集水晶")},
}};

}  // namespace

void UI_MissionCollect::Start() { Init(); }

void UI_MissionCollect::Init() {
    int playId = GameContext::PlayId;
    // The table has five rows, so ids 0 to 4 have a look; another id leaves icon and text as they
    // were.
    if (playId < 0 || playId >= static_cast<int>(Missions.size())) return;
    const MissionLook& mission = Missions[static_cast<size_t>(playId)];
    if (Icon) Icon->SetSprite(UiAtlas, mission.Icon);
    if (TxtMission) TxtMission->SetText(mission.Text);
}

void UI_MissionCollect::SetNumberItem(int maxItem) {
    MaxItem = maxItem;
    if (TxtNumberCollect) TxtNumberCollect->SetText("0/" + std::to_string(maxItem));
}

void UI_MissionCollect::UpdateNumberItem() {
    // With a MaxItem of 5, the first call turns "0/5" into "1/5".
    ++CurrentItem;
    if (TxtNumberCollect) TxtNumberCollect->SetText(std::to_string(CurrentItem) + "/" + std::to_string(MaxItem));
}
