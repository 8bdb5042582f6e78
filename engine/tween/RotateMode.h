#pragma once
#include <cstdint>

namespace engine {

// Fast: the shortest way to the target orientation (never a whole turn).
// FastBeyond360: Euler angles run from the start to the target as numbers, so 2520 + a turns
//   seven times and stops at a.
// WorldAxisAdd / LocalAxisAdd: the value is a rotation added to the start about the world or
//   local axes, through as many turns as it says.
enum class RotateMode : int32_t { Fast = 0,
                                  FastBeyond360 = 1,
                                  WorldAxisAdd = 2,
                                  LocalAxisAdd = 3 };

}  // namespace engine
