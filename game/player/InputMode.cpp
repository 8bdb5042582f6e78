/*
 * Settles which input mode a person chose: a flag is returned as it is, otherwise the stored text
 * is matched against the mode names. Without a flag, only an absent setting gives no answer.
 */
#include "game/player/InputMode.h"

#include <cctype>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace InputMode {

std::optional<GameEnum::ControllerType> Parse(std::string_view name) {
    for (GameEnum::ControllerType mode : {GameEnum::ControllerType::Mobile, GameEnum::ControllerType::Keyboard,
                                          GameEnum::ControllerType::BlueStack}) {
        const std::string_view member = GameEnum::ToString(mode);
        // Equal length keeps member[i] in range below and rejects a mere prefix such as "Key".
        if (member.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(name[i])) == std::tolower(static_cast<unsigned char>(member[i]));
        if (same) return mode;
    }
    return std::nullopt;
}

std::optional<GameEnum::ControllerType> Resolve(std::optional<GameEnum::ControllerType> flag) {
    if (flag) return flag;
    // Separates an absent setting, left to the caller, from a stored one that names no mode.
    if (!engine::PlayerPrefs::HasKey(PrefKey)) return std::nullopt;
    const std::string stored = engine::PlayerPrefs::GetString(PrefKey);
    if (auto mode = Parse(stored)) return mode;
    engine::Log::Warning("Input: setting ", PrefKey, " = \"", stored, "\" names no input mode; using Keyboard");
    return GameEnum::ControllerType::Keyboard;
}

}  // namespace InputMode
