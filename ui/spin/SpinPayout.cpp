/*
 * Refreshes the counter of the currency paid, if it was one, then opens the reward popup for any
 * payout.
 */
#include "ui/spin/SpinPayout.h"

#include "ui/home/UI_Diamond.h"
#include "ui/home/UI_Gold.h"
#include "ui/shop/ShopPopups.h"

void SpinPayout::Show(const WheelPayout& payout) {
    if (payout.Type == GameEnum::ItemType::Diamond) UI_Diamond::Instance()->Refresh();
    if (payout.Type == GameEnum::ItemType::Gold) UI_Gold::Instance()->Refresh();
    ShopPopups::ShowReward(payout.Type, payout.Value);
}
