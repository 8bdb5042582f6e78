#pragma once
#include "engine/core/Ref.h"
#include "framework/PopupBase.h"
#include "framework/SingletonGame.h"
#include "game/GameAction.h"
#include "game/GameEnum.h"

// Offers a video for the currency the player lacks.
class PopupClaimCost : public SingletonGame<PopupClaimCost> {
public:
    engine::Ref<::PopupBase> PopupBase;
    int DiamondReward = 0;
    int GoldReward = 0;

    // Run after a claim pays out; the home screen adds its map refresh.
    GameAction<> ClaimCallback;

    void Show(GameEnum::ItemType type);
    void OnClick();
    void Hide();
};
