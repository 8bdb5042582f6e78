/*
 * Adds the collect rule's part to the shared mode panel: the goal's title and icon, and a
 * picked/total counter. ShowRule runs at the end of the base's Show, writes the count as it stands
 * and then follows the match state's item changes.
 */
#include "ui/hud/UI_PanelCollectItem.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/MatchState.h"

REGISTER_COMPONENT(UI_PanelCollectItem, [](auto& f) {
    f.Field("Panel", &UI_PanelCollectItem::Panel);
    f.Field("Hand", &UI_PanelCollectItem::Hand);
    f.Field("TxtTimer", &UI_PanelCollectItem::TxtTimer);
    f.Field("TxtCount", &UI_PanelCollectItem::TxtCount);
    f.Field("TxtTitle", &UI_PanelCollectItem::TxtTitle);
    f.Field("Icon", &UI_PanelCollectItem::Icon);
    f.Field("Atlas", &UI_PanelCollectItem::Atlas);
});

namespace {

struct CollectGoal {
    GameEnum::CollectItemType Type;
    const char* Title;
    const char* Sprite;
};

// Two types may share a title and differ only in sprite, as GrimaceShake and Coca do.
constexpr CollectGoal Goals[] = {
    {GameEnum::CollectItemType::Block, "收集所有方块", "item_block"},
    {GameEnum::CollectItemType::Car, "收集所有汽车", "item_car"},
    {GameEnum::CollectItemType::Money, "收集所有的钱", "icon_money"},
    {GameEnum::CollectItemType::GrimaceShake, "收集所有材料", "item_grimace"},
    {GameEnum::CollectItemType::Coca, "收集所有材料", "item_coca"},
};

}  // namespace

void UI_PanelCollectItem::ShowRule(MatchState& state) {
    // Read once and captured by the listener, so later updates change only the picked number:
    // "2/10" becomes "3/10".
    const int32_t total = state.ItemsTotal();
    ShowCount(state.ItemsPicked(), total);
    engine::Ref<UI_PanelCollectItem> self(this);
    state.ItemsChanged.AddListener([self, total](int32_t picked) {
        // The match state may report a pick after the panel is gone, hence the check.
        if (self) self->ShowCount(picked, total);
    });
    for (const CollectGoal& goal : Goals) {
        // A type with no row in Goals leaves title and icon as they were.
        if (goal.Type != state.Row().CollectItemType) continue;
        if (TxtTitle) TxtTitle->SetText(goal.Title);
        if (Icon) Icon->SetSprite(Atlas, goal.Sprite);
    }
}

void UI_PanelCollectItem::ShowCount(int32_t picked, int32_t total) {
    if (TxtCount) TxtCount->SetText(std::to_string(picked) + "/" + std::to_string(total));
}
