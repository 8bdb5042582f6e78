/*
 * Declares a component whose one setting, Type, selects the animation that Awake starts.
 */
#pragma once

#include <cstdint>

#include "framework/MonoBase.h"

// Decorative child figure playing one animator state.
class M_BabyAnimation : public MonoBase {
public:
    // The values index the state-name table in Awake, so both must keep the same order: 2 gives
    // Run1.
    enum class BabyAnimationType : int32_t { Idle1 = 0,
                                             Idle2 = 1,
                                             Run1 = 2,
                                             Run2 = 3,
                                             Cry1 = 4,
                                             Cry2 = 5 };
    BabyAnimationType Type = BabyAnimationType::Idle1;

    void Awake() override;
};
