#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/SingletonGame.h"

class MapSlot;

// The home-screen controller the home popups talk to.
class MenuScene : public SingletonGame<MenuScene> {
public:
    std::vector<engine::Ref<engine::GameObject>> PopupShowHideList;
    std::vector<engine::Ref<MapSlot>> MapSlots;

    void Start() override;

    // Shows (true) or hides (false) the home widgets a home popup covers.
    void VisibleUiWhenPopupShow(bool status);
    // Redraws every map card (locks, prices, counters).
    void RefreshMap();
};
