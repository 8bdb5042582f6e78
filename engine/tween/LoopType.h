#pragma once
#include <cstdint>

namespace engine {

// How a looping tween starts its next cycle: from the start again, back the way it came, or
// from where the last cycle ended (adding the same change each time).
enum class LoopType : int32_t { Restart = 0,
                                Yoyo = 1,
                                Incremental = 2 };

}  // namespace engine
