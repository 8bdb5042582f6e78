/*
 * Shows one skin at a time from SkinList, either the equipped one or an id passed in for preview.
 */
#include "game/player/P_Skin.h"

#include "data/SkinModels.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/player/Skin.h"

REGISTER_COMPONENT(P_Skin, [](auto& f) {
    f.Field("IsStart", &P_Skin::IsStart);
    f.Field("SkinList", &P_Skin::SkinList);
});

void P_Skin::Start() {
    if (IsStart) EquipSkin();
}

void P_Skin::EquipSkin() {
    SetSkin(SkinModels::GetData().EquipId);
}

void P_Skin::SetSkin(int id) {
    // Everything goes off first, so an id that no entry has leaves the character with no skin
    // shown.
    for (auto& skin : SkinList) {
        if (Skin* s = skin.Get()) s->gameObject()->SetActive(false);
    }
    if (id <= 0) return;
    for (auto& skin : SkinList) {
        Skin* s = skin.Get();
        if (s && s->Id == id) {
            s->gameObject()->SetActive(true);
            return;
        }
    }
}
