#include "ui/hud/UI_PanelCollectItem.h"

#include "engine/core/GameObject.h"
#include "engine/i18n/Translation.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/Mission.h"
#include "ui/hud/MatchClock.h"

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

constexpr CollectGoal Goals[] = {
    {GameEnum::CollectItemType::Block, N_("收集所有方块"), "item_block"},
    {GameEnum::CollectItemType::Car, N_("收集所有汽车"), "item_car"},
    {GameEnum::CollectItemType::Money, N_("收集所有的钱"), "icon_money"},
    {GameEnum::CollectItemType::GrimaceShake, N_("收集所有材料"), "item_grimace"},
    {GameEnum::CollectItemType::Coca, N_("收集所有材料"), "item_coca"},
};

}  // namespace

void UI_PanelCollectItem::Show() {
    const LevelConfig& level = Mission::Instance()->GetLevelConfig();
    if (Panel) Panel->SetActive(true);
    _totalItem = level.MaxItem;
    _totalTime = level.TimeLevel;
    MatchClock::Write(TxtTimer.Get(), _totalTime);
    if (TxtCount) TxtCount->SetText(std::to_string(_currentItem) + "/" + std::to_string(_totalItem));
    StartCoroutine("ClockRoutine", ClockRoutine());
    for (const CollectGoal& goal : Goals) {
        if (goal.Type != level.CollectItemType) continue;
        if (TxtTitle) TxtTitle->SetText(goal.Title);
        if (Icon) Icon->SetSprite(Atlas, goal.Sprite);
    }
    StartCoroutine("HandRoutine", HandRoutine());
}

void UI_PanelCollectItem::Pause(bool status) { _isPause = status; }

void UI_PanelCollectItem::AddTime(int time) {
    StopAllCoroutines();
    _totalTime += time;
    StartCoroutine("ClockRoutine", ClockRoutine());
}

void UI_PanelCollectItem::Stop() { StopAllCoroutines(); }

void UI_PanelCollectItem::UpdateTotalItem(int /*val*/) {
    ++_currentItem;
    if (TxtCount) TxtCount->SetText(std::to_string(_currentItem) + "/" + std::to_string(_totalItem));
    // Later pick-ups (after the win) count on and notify again, as the match expects.
    if (_currentItem >= _totalItem) {
        StopAllCoroutines();
        WinCallback.Invoke();
    }
}

engine::Routine UI_PanelCollectItem::ClockRoutine() { return MatchClock::CountDownToTimeUp(_totalTime, _isPause, TxtTimer); }

engine::Routine UI_PanelCollectItem::HandRoutine() {
    if (Hand) Hand->SetActive(true);
    co_await engine::WaitForSeconds{6.f};
    if (Hand) Hand->SetActive(false);
}
