#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/SingletonGame.h"

class SpinPrizeSlot;

// The milestone row under the wheel and its progress bar.
class UI_SpinPrize : public SingletonGame<UI_SpinPrize> {
public:
    static constexpr float SpinsForFullBar = 10.f;

    engine::Ref<engine::Transform> Bar;
    std::vector<engine::Ref<SpinPrizeSlot>> Slots;

    // The bar fills with completed spins (full at the last milestone, never beyond); every
    // milestone slot is redrawn.
    void Refresh();
};
