#pragma once
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

// The one seedable random source of the game, with the usual engine ranges.
class Random {
public:
    static void InitState(uint32_t seed);
    // [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // [min, max], both ends included.
    static float Range(float min, float max);
    static float Value();  // [0, 1]
    static Vector3 InsideUnitSphere();
    static std::mt19937& Generator();
};

}  // namespace engine
