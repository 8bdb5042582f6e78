/*
 * Confirms and carries out the purchase of a map. Show keeps the price and map id for the later
 * button press, and OnClickYes then checks ownership, checks the balance, unlocks and charges, in
 * that order. With too few diamonds the popup closes and the diamond offer opens instead.
 */
#include "ui/home/PopupUnLockMap.h"

#include <string>

#include "data/GameModels.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/GameEnum.h"
#include "ui/home/ChildLookup.h"
#include "ui/home/UI_Diamond.h"
#include "ui/popups/PopupClaimCost.h"
#include "ui/scenes/MenuScene.h"

REGISTER_COMPONENT(PopupUnLockMap, [](auto& f) {
    f.Field("PopupBase", &PopupUnLockMap::PopupBase).Field("TxtValue", &PopupUnLockMap::TxtValue);
});

void PopupUnLockMap::Awake() {
    MonoBase::Awake();
    HookChildClick(gameObject(), "ButtonYes", this, &PopupUnLockMap::OnClickYes);
    HookChildClick(gameObject(), "ButtonNo", this, &PopupUnLockMap::OnClickNo);
    HookChildClick(gameObject(), "ButtonClose", this, &PopupUnLockMap::Hide);
}

void PopupUnLockMap::Show(int value, int mapId) {
    if (PopupBase) PopupBase->Show();
    // Kept because the button handlers take no arguments.
    _value = value;
    _mapId = mapId;
    if (TxtValue) TxtValue->SetText(std::to_string(value));
}

void PopupUnLockMap::OnClickYes() {
    // A second tap while the popup closes must not charge for the same map again.
    if (GameModels::IsUnlockMap(_mapId)) {
        Hide();
        return;
    }
    if (!GameModels::IsEnoughDiamond(_value)) {
        if (PopupBase) PopupBase->Hide();
        PopupClaimCost::Instance()->Show(GameEnum::ItemType::Diamond);
        return;
    }
    // From here on the ownership check at the top turns a repeated tap away before it reaches the
    // charge.
    GameModels::UnlockMap(_mapId);
    // Takes a change, not a new balance: a price of 50 is passed as -50.
    UI_Diamond::Instance()->UpdateDiamond(-_value);
    MenuScene::Instance()->RefreshMap();
    if (PopupBase) PopupBase->Hide();
}

void PopupUnLockMap::OnClickNo() { Hide(); }

void PopupUnLockMap::Hide() {
    if (PopupBase) PopupBase->Hide();
}
