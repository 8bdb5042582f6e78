#pragma once

#include <cstdint>

#include "framework/MonoBase.h"

// Decorative grimace figure playing one animator state.
class M_Grimae : public MonoBase {
public:
    enum class GrimaceAnimationType : int32_t { Idle = 0,
                                                Run = 1 };
    GrimaceAnimationType Type = GrimaceAnimationType::Idle;

    void Awake() override;
};
