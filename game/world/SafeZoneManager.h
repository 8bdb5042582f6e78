#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "framework/SingletonGame.h"

// Switches all safe zones of the level together.
class SafeZoneManager : public SingletonGame<SafeZoneManager> {
public:
    std::vector<engine::Ref<engine::GameObject>> SafeZoneList;

    void Show();
    void Hide();
};
