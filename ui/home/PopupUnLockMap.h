#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/PopupBase.h"
#include "framework/SingletonGame.h"

// Unlocks a map for diamonds, or sends the player to the free-diamonds offer.
class PopupUnLockMap : public SingletonGame<PopupUnLockMap> {
public:
    engine::Ref<::PopupBase> PopupBase;
    engine::Ref<engine::Text> TxtValue;

    void Awake() override;
    void Show(int value, int mapId);
    void OnClickYes();
    void OnClickNo();
    void Hide();

private:
    int _value = 0;
    int _mapId = 0;
};
