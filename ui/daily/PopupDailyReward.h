#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "framework/PopupBase.h"
#include "framework/SingletonGame.h"
#include "ui/daily/DailyRewardSlot.h"

// The seven-day calendar. Opens by itself on a new day (never on the very first start) and from
// the home button; it stays open while days are claimed.
class PopupDailyReward : public SingletonGame<PopupDailyReward> {
public:
    engine::Ref<::PopupBase> PopupBase;
    std::vector<engine::Ref<DailyRewardSlot>> Slots;  // in day order

    void Awake() override;
    void Start() override;
    void Show();
    // Redraws every slot from the saved calendar.
    void Init();
    void Hide();
};
