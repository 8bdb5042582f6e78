#pragma once

namespace engine {

// Analogue inputs of a game controller. Sticks read -1..1 with up and right positive;
// triggers read 0..1.
enum class GamepadAxis : int { LeftX,
                               LeftY,
                               RightX,
                               RightY,
                               LeftTrigger,
                               RightTrigger,
                               Count };

inline constexpr int GamepadAxisCount = static_cast<int>(GamepadAxis::Count);

}  // namespace engine
