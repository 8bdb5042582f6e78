/*
 * Puts one skin on a bot as it wakes: SetSkin switches the listed skins off, then switches on the
 * first whose Id matches.
 */
#include "game/bots/BotSkin.h"

#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/player/Skin.h"

REGISTER_COMPONENT(BotSkin, [](auto& f) {
    f.Field("SkinList", &BotSkin::SkinList);
});

void BotSkin::Awake() {
    MonoBase::Awake();
    SetSkin(engine::Random::Range(0, static_cast<int>(SkinList.size())));
}

void BotSkin::SetSkin(int id) {
    for (auto& skin : SkinList)
        if (skin) skin->gameObject()->SetActive(false);
    // An id of 0 or less leaves the skins off.
    if (id <= 0) return;
    for (auto& skin : SkinList) {
        if (skin && skin->Id == id) {
            skin->gameObject()->SetActive(true);
            return;
        }
    }
}
