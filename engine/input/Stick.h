#pragma once

namespace engine {

// The two sticks of a device: Left moves, Right looks. On-screen joysticks feed one of them.
enum class Stick : int { Left = 0,
                         Right = 1 };

}  // namespace engine
