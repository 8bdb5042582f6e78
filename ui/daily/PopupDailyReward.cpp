/*
 * Runs the daily calendar popup: Start may unlock a new day and open it, Show hides the menu's
 * widgets and redraws the slots, and Hide brings the widgets back. Slots call Init again after a
 * claim, which refreshes them without reopening the popup.
 */
#include "ui/daily/PopupDailyReward.h"

#include <string>

#include "data/DailyRewardModels.h"
#include "data/VexSave.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/TimerUtils.h"
#include "game/Constants.h"
#include "ui/home/ChildLookup.h"
#include "ui/scenes/MenuScene.h"

REGISTER_COMPONENT(PopupDailyReward, [](auto& f) {
    f.Field("PopupBase", &PopupDailyReward::PopupBase).Field("Slots", &PopupDailyReward::Slots);
});

void PopupDailyReward::Awake() {
    MonoBase::Awake();
    HookChildClick(gameObject(), "ButtonClose", this, &PopupDailyReward::Hide);
}

void PopupDailyReward::Start() {
    // The calendar counts from the second start of the game scene on.
    if (VexSave::IsFirstPlay()) {
        TimerUtils::DailyGift(Constants::DailyRewardKey, [this](const std::string& key) {
            if (key != Constants::DailyRewardKey) return;
            // The day is advanced before Show, whose Init draws from the calendar.
            DailyRewardModels::NextDay();
            Show();
        });
    }
    VexSave::SetFirstPlay();
}

void PopupDailyReward::Show() {
    if (PopupBase) PopupBase->Show();
    MenuScene::Instance()->VisibleUiWhenPopupShow(false);
    Init();
}

void PopupDailyReward::Init() {
    const auto& rows = DailyRewardModels::DataList();
    // Stops at the shorter list, so surplus rows are not shown and surplus slots stay as they
    // were.
    for (size_t i = 0; i < rows.size() && i < Slots.size(); ++i)
        if (DailyRewardSlot* slot = Slots[i].Get()) slot->Config(rows[i]);
}

void PopupDailyReward::Hide() {
    MenuScene::Instance()->VisibleUiWhenPopupShow(true);
    if (PopupBase) PopupBase->Hide();
}
