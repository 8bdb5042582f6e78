#pragma once

#include <optional>
#include <string_view>

#include "game/GameEnum.h"

// The input mode a person picked: the --input flag for one run, or the stored setting.
namespace InputMode {

inline constexpr const char* PrefKey = "input_mode";  // "Keyboard", "Mobile" or "BlueStack"

// "keyboard", "Mobile", "BLUESTACK": case does not matter. Anything else: nullopt.
std::optional<GameEnum::ControllerType> Parse(std::string_view name);

// The flag wins over the stored setting. A stored value that names no mode logs a warning and
// gives Keyboard. Neither set: nullopt, the character templates decide.
std::optional<GameEnum::ControllerType> Resolve(std::optional<GameEnum::ControllerType> flag);

}  // namespace InputMode
