#pragma once
#include <optional>
#include <string_view>

#include "engine/input/KeyCode.h"

// Key names of scripted runs: the KeyCode names ("Space", "UpArrow", "F11"), single letters and
// digits ("W", "7"), and a few familiar aliases ("Up", "Enter", "Esc"); case does not matter.
struct KeyNames {
    static std::optional<engine::KeyCode> Parse(std::string_view name);
};
