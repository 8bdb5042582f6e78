#include "ui/spin/SpinPayout.h"

#include "data/BoxModels.h"
#include "data/SkinModels.h"
#include "ui/home/UI_Diamond.h"
#include "ui/home/UI_Gold.h"
#include "ui/shop/ShopPopups.h"

using Item = GameEnum::ItemType;

void SpinPayout::Pay(GameEnum::ItemType type, int amount, int itemId) {
    switch (type) {
        case Item::Diamond:
            UI_Diamond::Instance()->UpdateDiamond(amount);
            ShopPopups::ShowReward(type, amount);
            break;
        case Item::Gold:
            UI_Gold::Instance()->UpdateGold(amount);
            ShopPopups::ShowReward(type, amount);
            break;
        case Item::Skin:
            if (itemId < 0) return;
            SkinModels::Buy(itemId);
            ShopPopups::ShowReward(type, itemId);
            break;
        case Item::Box:
            if (itemId < 0) return;
            BoxModels::Buy(itemId);
            ShopPopups::ShowReward(type, itemId);
            break;
    }
}
