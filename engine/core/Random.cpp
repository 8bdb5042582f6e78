/*
 * Draws its numbers from one shared generator that starts from a fixed seed, so the sequence
 * repeats from run to run unless InitState reseeds it.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

std::mt19937& Random::Generator() {
    static std::mt19937 generator(5489u);
    return generator;
}

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // This distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Generator());
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 gives both 0 and 1 exactly.
    uint32_t bits = Generator()() >> 8;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vector3 Random::InsideUnitSphere() {
    // Points of the cube outside the sphere are drawn again, which keeps the result evenly spread.
    for (;;) {
        Vector3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

}  // namespace engine
