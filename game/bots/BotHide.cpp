/*
 * Switches a bot's arrow, body parts and props on or off, so that either the body or a single
 * random prop is showing.
 */
#include "game/bots/BotHide.h"

#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(BotHide, [](auto& f) {
    f.Field("Arrow", &BotHide::Arrow);
    f.Field("BodyList", &BotHide::BodyList);
    f.Field("ItemHideList", &BotHide::ItemHideList);
});

namespace {
void SetAll(std::vector<engine::Ref<engine::GameObject>>& list, bool active) {
    for (auto& go : list)
        if (go) go->SetActive(active);
}
}  // namespace

void BotHide::Show() {
    if (Arrow) Arrow->SetActive(false);
    SetAll(ItemHideList, false);
    SetAll(BodyList, false);
    if (ItemHideList.empty()) return;
    // The upper bound is left out, so three props give index 0, 1 or 2; drawing an empty reference
    // leaves nothing showing.
    auto& item = ItemHideList[engine::Random::Range(0, static_cast<int>(ItemHideList.size()))];
    if (item) item->SetActive(true);
}

void BotHide::ResetBody() {
    if (Arrow) Arrow->SetActive(false);
    SetAll(ItemHideList, false);
    SetAll(BodyList, true);
}
