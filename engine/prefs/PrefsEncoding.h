#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Byte-level helpers for the preferences file: JSON text must be UTF-8, the stored strings need not be.
namespace PrefsEncoding {
// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);
std::string ToBase64(std::string_view bytes);
// Standard alphabet with padding; nullopt for anything else.
std::optional<std::string> FromBase64(std::string_view text);
}  // namespace PrefsEncoding

}  // namespace engine
