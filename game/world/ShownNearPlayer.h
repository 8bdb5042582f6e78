#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "framework/MonoBase.h"

// Shows its targets (a hider's name label and marker) only while the player's character is
// within `Distance`, so hiders are found by looking, not by their labels across the room.
class ShownNearPlayer : public MonoBase {
public:
    float Distance = 5.f;
    std::vector<engine::Ref<engine::GameObject>> Targets;

    void LateUpdate() override;
};
