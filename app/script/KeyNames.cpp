/*
 * Turns a key name from a script into a KeyCode, or into nothing when no name fits. Parse tries a
 * lone digit first, then the table of enumeration names, then the aliases, and the first match
 * wins. The name table is positional: a key's code is derived from its place there, so the table
 * must follow the order of the enumeration.
 */
#include "app/script/KeyNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace {

using engine::KeyCode;

// In the order of the enumeration, from KeyCode::A.
// clang-format off
constexpr std::array<std::string_view, engine::KeyCodeCount - 1> Names{
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadEnter", "KeypadPlus", "KeypadMinus", "KeypadMultiply", "KeypadDivide", "KeypadPeriod",
    "Space", "Escape", "Return", "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Minus", "Equals", "LeftBracket", "RightBracket", "Backslash", "Semicolon", "Quote", "BackQuote", "Comma",
    "Period", "Slash",
};
// clang-format on
static_assert(Names.back() == "Slash" && static_cast<int>(KeyCode::Slash) == engine::KeyCodeCount - 1,
              "the names follow KeyCode");

struct Alias {
    std::string_view Name;
    KeyCode Key;
};
constexpr Alias Aliases[] = {{"Up", KeyCode::UpArrow}, {"Down", KeyCode::DownArrow}, {"Left", KeyCode::LeftArrow}, {"Right", KeyCode::RightArrow}, {"Enter", KeyCode::Return}, {"Esc", KeyCode::Escape}};

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// unsigned char casts keep tolower defined for negative char values.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::optional<KeyCode> KeyNames::Parse(std::string_view name) {
    // A bare digit is an offset from Alpha0: "7" gives Alpha7, not Keypad7.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    // The table leaves out code 0, so a code is its index plus one: "c" matches index 2 and gives
    // code 3.
    for (size_t i = 0; i < Names.size(); ++i)
        if (SameText(name, Names[i])) return static_cast<KeyCode>(static_cast<int>(i) + 1);
    for (const Alias& a : Aliases)
        if (SameText(name, a.Name)) return a.Key;
    return std::nullopt;
}
