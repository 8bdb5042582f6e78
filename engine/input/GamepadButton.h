#pragma once

namespace engine {

// Buttons of a game controller, by position (the bottom face button is South).
enum class GamepadButton : int {
    South,
    East,
    West,
    North,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

inline constexpr int GamepadButtonCount = static_cast<int>(GamepadButton::Count);

}  // namespace engine
