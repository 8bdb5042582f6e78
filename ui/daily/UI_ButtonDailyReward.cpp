/*
 * Opens the calendar on every click. DailyGift is asked first, so a day unlocked during that call
 * is already in the calendar when Show draws it.
 */
#include "ui/daily/UI_ButtonDailyReward.h"

#include <string>

#include "data/DailyRewardModels.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/TimerUtils.h"
#include "game/Constants.h"
#include "ui/daily/PopupDailyReward.h"
#include "ui/hud/ButtonHook.h"

REGISTER_COMPONENT(UI_ButtonDailyReward);

void UI_ButtonDailyReward::Awake() {
    MonoBase::Awake();
    HookClick(gameObject(), this, &UI_ButtonDailyReward::OnClick);
}

void UI_ButtonDailyReward::OnClick() {
    TimerUtils::DailyGift(Constants::DailyRewardKey, [](const std::string& key) {
        if (key == Constants::DailyRewardKey) DailyRewardModels::NextDay();
    });
    PopupDailyReward::Instance()->Show();
}
