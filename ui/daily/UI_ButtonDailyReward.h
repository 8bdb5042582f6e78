#pragma once
#include "framework/MonoBase.h"

// Opens the daily calendar, unlocking today's day first when it is a new day.
class UI_ButtonDailyReward : public MonoBase {
public:
    void Awake() override;
    void OnClick();
};
