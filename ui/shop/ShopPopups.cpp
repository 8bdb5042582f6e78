/*
 * Opens the reward or claim-cost popup through its scene singleton; HasInstance() is asked before
 * Instance(), so a missing popup ends in a log line and the caller carries on.
 */
#include "ui/shop/ShopPopups.h"

#include "engine/core/Log.h"
#include "ui/popups/PopupClaimCost.h"
#include "ui/popups/PopupReward.h"

void ShopPopups::ShowReward(GameEnum::ItemType type, int data) {
    if (!PopupReward::HasInstance()) {
        engine::Log::Error("PopupReward is not in the scene; the prize was given without showing it");
        return;
    }
    PopupReward::Instance()->Show({RewardShowClass{type, data}});
}

void ShopPopups::ShowClaimCost(GameEnum::ItemType type) {
    if (!PopupClaimCost::HasInstance()) {
        engine::Log::Error("PopupClaimCost is not in the scene");
        return;
    }
    PopupClaimCost::Instance()->Show(type);
}
