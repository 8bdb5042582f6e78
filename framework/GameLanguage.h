#pragma once
#include <string>
#include <string_view>

// The language the player sees, kept in the preference store as "language": "" follows the
// system locale (an English locale gets English, any other the game's own texts), "zh" the
// game's own texts, "en" English. A stored value that names neither follows the locale.
namespace GameLanguage {

inline constexpr const char* PrefKey = "language";

// The stored choice, "" for anything that is not "zh" or "en".
std::string Stored();
// Applies the stored choice (at start, and after Choose).
void Apply();
// Stores `setting` ("", "zh" or "en"; anything else is stored as "") and applies it.
void Choose(std::string_view setting);
// The choice after `setting` in the settings popup's order: "" → "zh" → "en" → "".
std::string Next(std::string_view setting);

}  // namespace GameLanguage
