#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/PopupBase.h"
#include "framework/SingletonGame.h"
#include "game/GameAction.h"
#include "game/GameEnum.h"

// Offers a video for the currency the player lacks.
class PopupClaimCost : public SingletonGame<PopupClaimCost> {
public:
    engine::Ref<::PopupBase> PopupBase;
    int DiamondReward = 0;  // amounts granted, set in the template
    int GoldReward = 0;
    engine::Ref<engine::Text> TxtDescription;
    engine::Ref<engine::Text> TxtValue;
    engine::Ref<engine::Image> Icon;
    std::string UiAtlas = "UI";

    // Run after a claim pays out; the home screen adds its map refresh.
    GameAction<> ClaimCallback;

    // Gold offers gold; any other type offers diamonds.
    void Show(GameEnum::ItemType type);
    void OnClick();
    void Hide();

    GameEnum::ItemType ItemType() const { return _itemType; }
    bool IsShow() const { return PopupBase && PopupBase->IsShow(); }

    void Awake() override;

private:
    void OnClaimPaid();

    GameEnum::ItemType _itemType = GameEnum::ItemType::Diamond;
};
