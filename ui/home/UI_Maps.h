#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "framework/PopupBase.h"
#include "framework/SingletonGame.h"
#include "ui/home/MapSlot.h"

// The map-selection screen: one card per map, opened from the home screen.
class UI_Maps : public SingletonGame<UI_Maps> {
public:
    engine::Ref<::PopupBase> PopupBase;
    std::vector<engine::Ref<MapSlot>> MapSlots;

    void Awake() override;
    // Hands the cards to the home-screen controller, which redraws them after unlocks and claims.
    void Start() override;
    void Show();
    void Hide();
};
