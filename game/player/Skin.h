#pragma once

#include <cstdint>

#include "framework/MonoBase.h"

// One wearable skin object; an id of 0 or less means no skin.
class Skin : public MonoBase {
public:
    int32_t Id = 0;
};
