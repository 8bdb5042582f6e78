#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/PopupBase.h"
#include "framework/SingletonGame.h"
#include "ui/popups/RewardShowClass.h"

class RewardShowSlot;

// Shows what the player has just received (one slot per prize). It only shows: the caller pays.
class PopupReward : public SingletonGame<PopupReward> {
public:
    engine::Ref<::PopupBase> PopupBase;
    std::vector<engine::Ref<RewardShowSlot>> Slots;

    void Show(const std::vector<RewardShowClass>& rewards);
    void Hide();

    void Awake() override;

private:
    // The slots' places as laid out in the scene: the row the shown prizes are centred on.
    std::vector<engine::Vector2> _slotPlaces;
};
